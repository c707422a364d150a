/*
 * Works out where alarm windows stand and which place each one gets. The CornerSlots functions are
 * pure geometry: clientRect() sizes a cell, cellOf() finds it by index, and the client area is
 * fitted inside. CornerSlot claims an index across processes by locking the first free numbered
 * file.
 */
#include "placement/cornerslots.h"

#include <QDir>
#include <QLockFile>

#include <algorithm>

namespace
{

// Far more windows than any screen holds; beyond this they share slot 0.
constexpr int kMaxSlots = 256;

} // namespace

int CornerSlots::capacity(const QRect &workArea, QSize cell)
{
    // A cell without height counts as one row, and max() keeps an oversized cell at one, so the
    // divisions in cellOf() never meet zero.
    const int rows = cell.height() > 0 ? std::max(1, workArea.height() / cell.height()) : 1;
    const int columns = cell.width() > 0 ? std::max(1, workArea.width() / cell.width()) : 1;
    return rows * columns;
}

QRect CornerSlots::cellOf(const QRect &workArea, QSize cell, int index)
{
    const int rows = cell.height() > 0 ? std::max(1, workArea.height() / cell.height()) : 1;
    // In a 1000x800 area at the origin with 300x200 cells, 4 rows and 3 columns fit: index 5 is
    // column 1, row 1, at (400, 400), and index 12 wraps to the corner.
    const int n = std::max(0, index) % capacity(workArea, cell);
    const int column = n / rows;
    const int row = n % rows;
    const int right = workArea.x() + workArea.width() - column * cell.width();
    const int bottom = workArea.y() + workArea.height() - row * cell.height();
    return QRect(right - cell.width(), bottom - cell.height(), cell.width(), cell.height());
}

QRect CornerSlots::clientRect(const QRect &workArea, QSize tallestClient, QSize clientSize,
                              const QMargins &frame, int index)
{
    const QSize cellSize(std::max(tallestClient.width(), clientSize.width()) + frame.left() + frame.right(),
                         std::max(tallestClient.height(), clientSize.height()) + frame.top() +
                             frame.bottom());
    const QRect cell = cellOf(workArea, cellSize, index);
    const QSize frameSize(clientSize.width() + frame.left() + frame.right(),
                          clientSize.height() + frame.top() + frame.bottom());
    // The frame is aligned to the cell's bottom-right; max() then lets an oversized one overflow
    // right and down instead.
    const int frameLeft = std::max(workArea.x(), cell.x() + cell.width() - frameSize.width());
    const int frameTop = std::max(workArea.y(), cell.y() + cell.height() - frameSize.height());
    return QRect(frameLeft + frame.left(), frameTop + frame.top(), clientSize.width(), clientSize.height());
}

CornerSlot::CornerSlot(int index, std::unique_ptr<QLockFile> lock) : m_index(index), m_lock(std::move(lock))
{
}

// Defined here, where QLockFile is a complete type that unique_ptr can delete; deleting it
// releases the slot.
CornerSlot::~CornerSlot() = default;

bool CornerSlot::held() const
{
    return m_lock && m_lock->isLocked();
}

QString CornerSlot::fileName(const QString &folder, int index)
{
    return QDir(folder).filePath(QStringLiteral(".CornerSlot%1.lock").arg(index));
}

std::unique_ptr<CornerSlot> CornerSlot::take(const QString &folder)
{
    for (int i = 0; i < kMaxSlots; ++i) {
        auto lock = std::make_unique<QLockFile>(fileName(folder, i));
        // A slot is stale only when its holder is gone, never by its age.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0))
            return std::unique_ptr<CornerSlot>(new CornerSlot(i, std::move(lock)));
        // LockFailedError means another holder, so the next index is tried; other errors, such as
        // missing permission, end the search.
        if (lock->error() != QLockFile::LockFailedError)
            break;
    }
    // The null lock makes held() false.
    return std::unique_ptr<CornerSlot>(new CornerSlot(0, nullptr));
}
