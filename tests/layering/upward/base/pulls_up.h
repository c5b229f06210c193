#pragma once

#include "conversion/above.h"
