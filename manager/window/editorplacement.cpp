/*
 * Computes the new frame from its arguments alone and moves no window; top and height stay
 * unchanged.
 */
#include "editorplacement.h"

#include <algorithm>

QRect WidenedFrame(const QRect &narrow, int extra, const QRect &area)
{
    QRect wide(narrow.topLeft(), QSize(narrow.width() + extra, narrow.height()));
    if (area.isEmpty() || area.contains(wide))
        return wide;
    const bool rightFits = wide.right() <= area.right();
    const bool leftFits = narrow.left() - extra >= area.left();
    // Area 0 to 1919, narrow at 1500, 352 wide, extra 271: right would be 2122, so left becomes
    // 1229.
    if (!rightFits && leftFits && narrow.right() <= area.right()) {
        wide.moveLeft(narrow.left() - extra);
        return wide;
    }
    // Wider than the area: its left edge shows, where the list is.
    wide.moveLeft(std::max(area.left(), std::min(wide.left(), area.right() + 1 - wide.width())));
    return wide;
}
