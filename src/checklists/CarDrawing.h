#pragma once

#include <QImage>

namespace checklists {

// The outline of a car seen from both sides, from above, from the front and from the rear, on
// which damage is marked; the filling window and the printed page show this one picture, so a
// marker stored in its pixels lands on the same spot of the paper.
inline constexpr int kDrawingWidth = 415;
inline constexpr int kDrawingHeight = 322;
const QImage& carDrawing();

} // namespace checklists
