/*
 * Checks how small windows are placed in a grid that fills a work area from its bottom right
 * corner, upwards first and then to the left. One half compares exact rectangles from the geometry
 * calls; the other takes and releases slots in temporary folders, where a file marks a slot as
 * held and the object from take() owns it until destroyed. Each _data function supplies the rows
 * for the test of the same name.
 */
#include "placement/cornerslots.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

class TestCornerSlots : public QObject
{
    Q_OBJECT

private slots:
    void clientRect_data();
    void clientRect();
    void slotsNeverOverlap_data();
    void slotsNeverOverlap();
    void lowestFreeSlotIsTakenAndFreedSlotsReused();
    void plantedNamesAreNeverWrittenThrough_data();
    void plantedNamesAreNeverWrittenThrough();
    void folderThatCannotHoldSlots();
};

namespace
{

// Cells are sized from this client size plus the frame, even for lower windows, so the grid does
// not depend on what stands in it.
const QSize kTallest(210, 60);

} // namespace

void TestCornerSlots::clientRect_data()
{
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("expected");

    const QMargins none;
    const QMargins openbox(2, 20, 2, 2); // cells of 214 x 82
    const QRect screen(0, 0, 1024, 768);
    const QRect bottomPanel(0, 0, 1024, 728);
    const QRect bothPanels(0, 24, 1024, 704);

    QTest::newRow("first slot, no frame") << screen << kTallest << none << 0 << QRect(814, 708, 210, 60);
    // The far edges less frame and client give the corner: x = 1024 - 2 - 210 = 812, y = 768 - 2 -
    // 60 = 706. Each further row takes off 82, each further column 214.
    QTest::newRow("first slot: the frame stands inside the screen")
        << screen << kTallest << openbox << 0 << QRect(812, 706, 210, 60);
    QTest::newRow("panel at the foot") << bottomPanel << kTallest << openbox << 0 << QRect(812, 666, 210, 60);
    QTest::newRow("panels at head and foot")
        << bothPanels << kTallest << openbox << 0 << QRect(812, 666, 210, 60);
    QTest::newRow("second slot above the first")
        << bothPanels << kTallest << openbox << 1 << QRect(812, 584, 210, 60);
    QTest::newRow("third slot above the second")
        << bothPanels << kTallest << openbox << 2 << QRect(812, 502, 210, 60);
    // A lower window rests on the bottom of its cell: slot 1 ends at 728 - 82 = 646, so y = 646 -
    // 2 - 42 = 602.
    QTest::newRow("window without a note at the foot of its cell")
        << bothPanels << QSize(210, 42) << openbox << 1 << QRect(812, 602, 210, 42);
    QTest::newRow("last slot of the first column (8 rows)")
        << bothPanels << kTallest << openbox << 7 << QRect(812, 92, 210, 60);
    // 704 / 82 gives 8 whole rows, so index 8 is the lowest row of the second column: x = 812 -
    // 214 = 598.
    QTest::newRow("full column: a new one to the left")
        << bothPanels << kTallest << openbox << 8 << QRect(598, 666, 210, 60);
    QTest::newRow("small work area: the fourth wraps to the second column")
        << QRect(0, 0, 800, 300) << kTallest << openbox << 3 << QRect(374, 238, 210, 60);
    // Two columns and two rows fit, so index 5 wraps to 5 % 4 = 1, the second row of the first
    // column.
    QTest::newRow("full screen: numbering starts over at the corner")
        << QRect(0, 0, 500, 200) << kTallest << openbox << 5 << QRect(288, 56, 210, 60);
    QTest::newRow("screen full to the last cell")
        << QRect(0, 0, 500, 200) << kTallest << openbox << 3 << QRect(74, 56, 210, 60);
    QTest::newRow("panel on the left, second screen")
        << QRect(1074, 0, 1230, 1024) << kTallest << openbox << 0 << QRect(2092, 962, 210, 60);
    // Counting from the right would give x = 150 - 212 = -62. The left and top edges win instead,
    // so the client starts at the frame's margins, 2 and 20.
    QTest::newRow("work area smaller than the window: title bar inside")
        << QRect(0, 0, 150, 50) << kTallest << openbox << 0 << QRect(2, 20, 210, 60);
    QTest::newRow("thick frame") << screen << kTallest << QMargins(10, 40, 10, 10) << 1
                                 << QRect(804, 588, 210, 60);
}

void TestCornerSlots::clientRect()
{
    QFETCH(QRect, workArea);
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(int, index);
    QFETCH(QRect, expected);
    QCOMPARE(CornerSlots::clientRect(workArea, kTallest, client, frame, index), expected);
}

void TestCornerSlots::slotsNeverOverlap_data()
{
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<int>("expectedCapacity");
    QTest::newRow("1024 x 768, panel at the foot") << QRect(0, 0, 1024, 728) << QMargins(2, 20, 2, 2) << 32;
    // Cells are 212 x 85 here: 1016 / 85 gives 11 rows, 1920 / 212 gives 9 columns.
    QTest::newRow("1920 x 1080, panels") << QRect(0, 32, 1920, 1016) << QMargins(1, 24, 1, 1) << 11 * 9;
    QTest::newRow("800 x 600, no frame") << QRect(0, 0, 800, 600) << QMargins() << 10 * 3;
    // No cell 210 wide fits into 100, yet the capacity stays at 1, so there is still a slot to
    // give out.
    QTest::newRow("tiny") << QRect(0, 0, 100, 100) << QMargins() << 1;
}

void TestCornerSlots::slotsNeverOverlap()
{
    QFETCH(QRect, workArea);
    QFETCH(QMargins, frame);
    QFETCH(int, expectedCapacity);
    const QSize cell(kTallest.width() + frame.left() + frame.right(),
                     kTallest.height() + frame.top() + frame.bottom());
    const int capacity = CornerSlots::capacity(workArea, cell);
    QCOMPARE(capacity, expectedCapacity);
    // With a capacity of 1 the cell may be larger than the work area, as in the tiny row, and the
    // containment check below could not hold.
    if (capacity == 1)
        return;
    QList<QRect> frames;
    for (int i = 0; i < capacity; ++i) {
        const QSize client = i % 2 ? QSize(210, 42) : kTallest;
        const QRect outer = CornerSlots::clientRect(workArea, kTallest, client, frame, i).marginsAdded(frame);
        QVERIFY2(workArea.contains(outer), qPrintable(QString::number(i)));
        for (const QRect &other : std::as_const(frames))
            QVERIFY2(!other.intersects(outer), qPrintable(QString::number(i)));
        frames << outer;
    }
    // One more starts over where the first stood.
    QCOMPARE(CornerSlots::clientRect(workArea, kTallest, kTallest, frame, capacity),
             CornerSlots::clientRect(workArea, kTallest, kTallest, frame, 0));
}

void TestCornerSlots::lowestFreeSlotIsTakenAndFreedSlotsReused()
{
    QTemporaryDir dir;
    auto a = CornerSlot::take(dir.path());
    auto b = CornerSlot::take(dir.path());
    auto c = CornerSlot::take(dir.path());
    QCOMPARE(a->index(), 0);
    QCOMPARE(b->index(), 1);
    QCOMPARE(c->index(), 2);
    QVERIFY(a->held() && b->held() && c->held());
    QVERIFY(QFile::exists(CornerSlot::fileName(dir.path(), 1)));
    // Destroying the object releases the slot and removes its file. The next take() must fill this
    // gap at 1 and not go on to 3.
    b.reset();
    QVERIFY(!QFile::exists(CornerSlot::fileName(dir.path(), 1)));
    auto d = CornerSlot::take(dir.path());
    QCOMPARE(d->index(), 1);
    a.reset();
    c.reset();
    d.reset();
    // Nothing is left behind.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{});
}

void TestCornerSlots::plantedNamesAreNeverWrittenThrough_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to a file") << true;
    QTest::newRow("dangling link") << false;
}

void TestCornerSlots::plantedNamesAreNeverWrittenThrough()
{
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("precious.txt");
    if (targetExists) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me\n");
    }
    const QString planted = CornerSlot::fileName(dir.path(), 0);
    QVERIFY(QFile::link(target, planted));

    {
        // The link occupies the name of slot 0, so take() has to pass over it and settle for slot
        // 1, whether or not the link leads anywhere.
        auto slot = CornerSlot::take(dir.path());
        QVERIFY(slot->held());
        QCOMPARE(slot->index(), 1);
    }
    QVERIFY(QFileInfo(planted).isSymLink());
    // Checked after the slot is released. For the dangling link, a file here would mean that one
    // had been created through the link.
    QCOMPARE(QFile::exists(target), targetExists);
    if (targetExists) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep me\n"));
    }
}

void TestCornerSlots::folderThatCannotHoldSlots()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("no such folder");
    // With no folder to hold a file, take() still returns an object: index 0 gives a place to use,
    // held() tells that it is not reserved, and the folder is not created.
    auto slot = CornerSlot::take(missing);
    QCOMPARE(slot->index(), 0);
    QVERIFY(!slot->held());
    QVERIFY(!QFile::exists(missing));
}

QTEST_GUILESS_MAIN(TestCornerSlots)
#include "test_cornerslots.moc"
