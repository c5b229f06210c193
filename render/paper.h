#pragma once

#include <QPageSize>

#include "render/render.h"

namespace hintloom {

QPageSize::PageSizeId PageSizeOf(Paper paper);

}  // namespace hintloom
