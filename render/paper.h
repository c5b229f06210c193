#pragma once

#include <QPageSize>
#include <QPdfWriter>

#include "render/render.h"

namespace hintloom {

inline constexpr double kPageMarginMm = 15;

QPageSize::PageSizeId PageSizeOf(Paper paper);

// The writer's paper, its margins and what it says of the document.
void SetUpPdf(QPdfWriter& writer, Paper paper, const QString& title);

}  // namespace hintloom
