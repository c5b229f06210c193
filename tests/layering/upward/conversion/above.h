#pragma once

#include "base/pulls_up.h"
