#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QLockFile;

// Where alarm windows that ring together stand: cells of one size stacked
// upward from the work area's bottom-right corner, then column after column
// to the left. When every cell is taken the numbering starts over at the corner.
namespace CornerSlots
{

// How many cells fit; at least one, however small the work area.
int capacity(const QRect &workArea, QSize cell);

// The cell of slot index (any index >= 0).
QRect cellOf(const QRect &workArea, QSize cell, int index);

// The client rectangle of a window of clientSize whose frame adds frame:
// its whole frame in the bottom-right of slot index's cell. Cells are sized
// for the tallest window (tallestClient plus the same frame), so windows of
// any height in different slots never overlap. A window larger than the work
// area keeps its top-left (title bar) inside.
QRect clientRect(const QRect &workArea, QSize tallestClient, QSize clientSize, const QMargins &frame,
                 int index);

} // namespace CornerSlots

// One slot, held by this process as long as the object lives. Slots are small
// lock files in the alarm window's folder, created exclusively (a name already
// there, a planted link included, is never written through); a slot whose
// holder has ended, even by a crash, is free again.
class CornerSlot
{
public:
    // The lowest free slot in folder. A folder that cannot be written gives
    // slot 0, held by nobody: the window still shows in the corner.
    static std::unique_ptr<CornerSlot> take(const QString &folder);

    // The name of slot index's file in folder.
    static QString fileName(const QString &folder, int index);

    ~CornerSlot();
    CornerSlot(const CornerSlot &) = delete;
    CornerSlot &operator=(const CornerSlot &) = delete;

    int index() const { return m_index; }
    bool held() const;

private:
    CornerSlot(int index, std::unique_ptr<QLockFile> lock);

    int m_index;
    std::unique_ptr<QLockFile> m_lock;
};
