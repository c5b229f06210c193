#pragma once

#include "solver/contradiction.h"
