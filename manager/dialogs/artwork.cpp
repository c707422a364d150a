/*
 * Draws the dialogs' flags, logo, button picture and glyphs with QPainter at each call, keeping
 * nothing between calls. Flags fill their whole square, while the other pictures start from a
 * transparent pixmap and paint only their shapes. Coordinates are fixed for one size, except in
 * the logo, which is drawn on a 64 x 64 grid and scaled.
 */
#include "artwork.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace
{

constexpr int Size = 16;

// The bars are 5, 6 and 5 pixels wide and together cover all 16 columns, so the pixmap needs no
// fill first.
QPixmap verticalTricolour(QColor left, QColor middle, QColor right)
{
    QPixmap p(Size, Size);
    QPainter g(&p);
    g.fillRect(0, 0, 5, Size, left);
    g.fillRect(5, 0, 6, Size, middle);
    g.fillRect(11, 0, 5, Size, right);
    return p;
}

QPixmap english()
{
    QPixmap p(Size, Size);
    p.fill(Qt::white);
    QPainter g(&p);
    const QColor red(0xce, 0x11, 0x24);
    // Four pixels wide from 6 leaves six on either side, which centres the cross.
    g.fillRect(6, 0, 4, Size, red);
    g.fillRect(0, 6, Size, 4, red);
    return p;
}

QPixmap greek()
{
    const QColor blue(0x0d, 0x5e, 0xaf);
    QPixmap p(Size, Size);
    p.fill(Qt::white);
    QPainter g(&p);
    // Nine stripes, blue first, spread over the sixteen rows as evenly as they go.
    for (int i = 0; i < 9; i += 2) {
        // Integer division places the edges: i = 2 gives top 32 / 9 = 3 and bottom 48 / 9 = 5, a
        // stripe two rows high, while i = 4 runs from 7 to 8, one row. Taking each bottom from the
        // next stripe's top leaves no gap or overlap.
        const int top = i * Size / 9;
        g.fillRect(0, top, Size, (i + 1) * Size / 9 - top, blue);
    }
    // Painted over the stripes, so it comes after them; in a square of 9 the white cross has its
    // middle at 4.
    g.fillRect(0, 0, 9, 9, blue);
    g.fillRect(4, 0, 1, 9, Qt::white);
    g.fillRect(0, 4, 9, 1, Qt::white);
    return p;
}

QPixmap transparent(int w, int h)
{
    // A new pixmap's contents are undefined until it is filled.
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

} // namespace

QList<QPixmap> Artwork::languageFlags()
{
    return {english(), verticalTricolour(QColor(0x00, 0x23, 0x95), Qt::white, QColor(0xed, 0x29, 0x39)),
            greek(), verticalTricolour(QColor(0x00, 0x92, 0x46), Qt::white, QColor(0xce, 0x2b, 0x37))};
}

QPixmap Artwork::logo(int size)
{
    QPixmap p = transparent(size, size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Divided as floating point: size 32 gives 0.5 and puts the body's centre, (32, 35), at (16,
    // 17.5).
    g.scale(size / 64.0, size / 64.0);

    const QColor body(0xd8, 0x3a, 0x2e);
    const QColor dark(0x3a, 0x2a, 0x28);
    // Two bells on top, then the legs, then the round body over them.
    g.setPen(Qt::NoPen);
    g.setBrush(body.darker(115));
    // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. This half
    // disc runs from 30 to 210 degrees and the other from -30 to 150, so the two bells lean
    // outwards.
    g.drawPie(QRectF(4, 4, 22, 22), 30 * 16, 180 * 16);
    g.drawPie(QRectF(38, 4, 22, 22), -30 * 16, 180 * 16);
    g.setPen(QPen(dark, 4, Qt::SolidLine, Qt::RoundCap));
    // The upper ends lie inside the body's radius of 24, so the body drawn later hides them.
    g.drawLine(QPointF(18, 50), QPointF(12, 60));
    g.drawLine(QPointF(46, 50), QPointF(52, 60));
    g.setPen(QPen(dark, 2));
    g.setBrush(body);
    g.drawEllipse(QPointF(32, 35), 24, 24);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(32, 35), 18, 18);
    // Hour marks and hands at ten past ten.
    g.setPen(QPen(dark, 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; i += 3) {
        // Clock angles start at twelve and y grows downwards, hence sine for x and minus cosine
        // for y: i = 3 gives a mark from (46, 35) to (49, 35).
        const double a = i * M_PI / 6;
        g.drawLine(QPointF(32 + 14 * std::sin(a), 35 - 14 * std::cos(a)),
                   QPointF(32 + 17 * std::sin(a), 35 - 17 * std::cos(a)));
    }
    g.setPen(QPen(dark, 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(32, 35), QPointF(32 - 9 * std::sin(M_PI / 3), 35 - 9 * std::cos(M_PI / 3)));
    g.drawLine(QPointF(32, 35), QPointF(32 + 13 * std::sin(M_PI / 3), 35 - 13 * std::cos(M_PI / 3)));
    g.setBrush(dark);
    g.drawEllipse(QPointF(32, 35), 2, 2);
    return p;
}

QPixmap Artwork::donateButton()
{
    QPixmap p = transparent(92, 26);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0xc8, 0x8a, 0x00), 1));
    g.setBrush(QColor(0xff, 0xc4, 0x39));
    // With a pen one pixel wide, the half-pixel inset puts the border exactly on the outermost
    // pixels instead of blurring it over two.
    g.drawRoundedRect(QRectF(0.5, 0.5, 91, 25), 12, 12);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(13);
    g.setFont(f);
    g.setPen(QColor(0x1a, 0x2b, 0x5c));
    // The word is translated while drawing, so a picture made before a change of language keeps
    // the old word until it is drawn again.
    g.drawText(QRect(0, 0, 92, 26), Qt::AlignCenter, QCoreApplication::translate("Artwork", "Donate"));
    return p;
}

QPixmap Artwork::glyph(Glyph which)
{
    QPixmap p = transparent(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case Glyph::Globe:
        g.setPen(QPen(QColor(0x1a, 0x92, 0xca), 1.5));
        g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        g.drawEllipse(QRectF(5, 1.5, 6, 13));
        g.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        break;
    case Glyph::Check:
        g.setPen(QPen(QColor(0x2e, 0x8b, 0x3a), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    case Glyph::Cross:
        g.setPen(QPen(QColor(0xc8, 0x2a, 0x2a), 2.5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(4, 4), QPointF(12, 12));
        g.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Glyph::Reset: {
        g.setPen(QPen(QColor(0x3a, 0x5a, 0x9a), 2, Qt::SolidLine, Qt::RoundCap));
        // From the top, three quarters of a circle counterclockwise, which leaves the upper right
        // quarter open. The arrowhead has its base at the arc's start, (8, 3), and points into
        // that gap.
        g.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        g.setBrush(QColor(0x3a, 0x5a, 0x9a));
        g.setPen(Qt::NoPen);
        g.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(12, 3), QPointF(8, 5.5)}));
        break;
    }
    case Glyph::Update:
        g.setPen(QPen(QColor(0x2e, 0x8b, 0x3a), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawLine(QPointF(8, 2), QPointF(8, 12));
        g.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(8, 12), QPointF(12, 8)}));
        g.drawLine(QPointF(3, 14.5), QPointF(13, 14.5));
        break;
    }
    return p;
}
