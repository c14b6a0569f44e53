// Draws the program's pictures into a folder: the toolbar and page icons (32 pixels
// and twice that for screens of double density), the splash background and the banner
// background. The texts on the splash picture and on the banner are not drawn here: the
// program draws them from ProductInfo. Run by tools/draw-artwork.sh.

#include <cmath>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QtMath>

namespace {

struct Palette
{
    QColor light;
    QColor deep;
    QColor edge;
};

// Five fixed palettes, picked by tileFor; light is the gradient's top colour, deep its bottom
// colour, and edge the tile's 1-unit outline.
const Palette blue {QColor(0x5E, 0xC8, 0xF8), QColor(0x17, 0x69, 0xC9), QColor(0x0F, 0x4E, 0x99)};
const Palette teal {QColor(0x5F, 0xE0, 0xD0), QColor(0x0E, 0x8F, 0x96), QColor(0x0A, 0x6A, 0x70)};
const Palette green {QColor(0x8E, 0xE0, 0x6A), QColor(0x2E, 0x9A, 0x3C), QColor(0x21, 0x73, 0x2C)};
const Palette orange {QColor(0xFF, 0xC8, 0x6B), QColor(0xEF, 0x7D, 0x12), QColor(0xB8, 0x5C, 0x08)};
const Palette red {QColor(0xFF, 0x8A, 0x80), QColor(0xD3, 0x2F, 0x2F), QColor(0x9A, 0x1B, 0x1B)};

// The first installed family of the list is used. The pixel size is rounded to the nearest whole
// pixel, so 12.5 gives 13. It is drawn in design units, so inside a scaled icon painter the glyph
// text grows with the scale.
QFont heiFont(double pixelSize, bool bold = true)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("SimHei")});
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setBold(bold);
    return font;
}

// The glossy rounded tile every icon stands on, in a 32 x 32 design.
void drawTile(QPainter &p, const Palette &colors)
{
    // The tile spans 2.5 to 29.5. The 1-unit outline is centred on the half-unit border, so it
    // covers whole pixels, 2 to 3 at scale 1 and 4 to 6 at scale 2.
    const QRectF tile(2.5, 2.5, 27, 27);
    QLinearGradient fill(0, 2, 0, 30);
    fill.setColorAt(0, colors.light);
    fill.setColorAt(1, colors.deep);
    p.setPen(QPen(colors.edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(tile, 7, 7);

    // The gloss covers only the upper half, y 3.5 to 15.5, in white fading from alpha 150 to 10.
    // It is drawn without a pen after the tile, so it sits over the gradient but inside the
    // outline.
    QPainterPath gloss;
    gloss.addRoundedRect(QRectF(4, 3.5, 24, 12), 6, 6);
    QLinearGradient shine(0, 3, 0, 16);
    shine.setColorAt(0, QColor(255, 255, 255, 150));
    shine.setColorAt(1, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawPath(gloss);
}

// White with round caps and joins, so short strokes and the corners of paths look soft at 32
// pixels.
QPen glyphPen(double width = 2.4)
{
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The two wings leave the tip 0.6 radians to either side of the shaft's reverse direction, each
// 4.5 units long. For a shaft from (5.5,16) to (15.5,16) the angle is 0, so the wings end near
// (11.79,13.46) and (11.79,18.54). The caller's pen is left replaced.
void drawArrow(QPainter &p, QPointF from, QPointF to)
{
    p.setPen(glyphPen(2.6));
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double head = 4.5;
    for (double side : {-0.6, 0.6}) {
        const QPointF wing(to.x() - head * std::cos(angle + side), to.y() - head * std::sin(angle + side));
        p.drawLine(to, wing);
    }
}

// The sheet's top-right corner is cut 4 units on each side. Ruled lines start 6 below the top and
// repeat every 3.5 while above bottom minus 2. For QRectF(14,7.5,11,17), with bottom 24.5, they
// fall at 13.5, 17 and 20.5, and 24 is past 22.5. Pen and brush stay changed afterwards.
void drawDocument(QPainter &p, const QRectF &page)
{
    QPainterPath sheet;
    sheet.moveTo(page.topLeft());
    sheet.lineTo(page.right() - 4, page.top());
    sheet.lineTo(page.right(), page.top() + 4);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    p.setPen(glyphPen(2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sheet);
    p.setPen(glyphPen(1.4));
    for (double y = page.top() + 6; y < page.bottom() - 2; y += 3.5)
        p.drawLine(QPointF(page.left() + 2.5, y), QPointF(page.right() - 2.5, y));
}

// Ten points alternate outer and inner radius, 36 degrees apart, starting straight up at -π/2
// because screen y grows downward. Fill and outline come from the caller's pen and brush.
void drawStar(QPainter &p, QPointF centre, double outer, double inner)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.drawPath(star);
}

// Every glyph is in 32-unit design coordinates over the tile; the caller has already scaled the
// painter. A name not listed draws nothing. The brush is reset first because drawTile leaves the
// gloss gradient set.
void drawGlyph(QPainter &p, const QString &name)
{
    p.setBrush(Qt::NoBrush);
    if (name == u"settings") {
        // Eight teeth 4 units wide reach from 4 to 10 units from the centre, one every 45 degrees.
        // Their inner ends lie inside the 6.8 disc, so the union is one shape. Subtracting the
        // hole lets the tile show through the middle.
        QPainterPath gear;
        gear.addEllipse(QPointF(16, 16), 6.8, 6.8);
        for (int i = 0; i < 8; ++i) {
            QPainterPath tooth;
            tooth.addRoundedRect(QRectF(-2, -10, 4, 6), 1, 1);
            QTransform turn;
            turn.translate(16, 16);
            turn.rotate(i * 45);
            gear = gear.united(turn.map(tooth));
        }
        QPainterPath hole;
        hole.addEllipse(QPointF(16, 16), 2.8, 2.8);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(gear.subtracted(hole));
    } else if (name == u"lookup") {
        p.setPen(glyphPen(2.4));
        p.drawEllipse(QPointF(14, 14), 6, 6);
        p.setPen(glyphPen(4));
        p.drawLine(QPointF(18.6, 18.6), QPointF(23.5, 23.5));
        p.setPen(glyphPen(1.4));
        // Angles are in sixteenths of a degree, counted counter-clockwise from three o'clock. This
        // 70-degree arc inside the lens starts at 100 degrees, in its upper left.
        p.drawArc(QRectF(10.5, 10.5, 7, 7), 100 * 16, 70 * 16);
    } else if (name == u"options") {
        p.setPen(glyphPen(2));
        // The knob x positions, one per slider line; the lines are at y 10.5, 16 and 21.5.
        const double knobs[] = {12, 20, 15};
        for (int i = 0; i < 3; ++i) {
            const double y = 10.5 + i * 5.5;
            p.drawLine(QPointF(8, y), QPointF(24, y));
        }
        p.setBrush(Qt::white);
        for (int i = 0; i < 3; ++i) {
            // The knobs are filled white and ringed with blue's edge whatever palette the tile
            // uses.
            p.setPen(QPen(blue.edge, 1.2));
            p.drawEllipse(QPointF(knobs[i], 10.5 + i * 5.5), 2.6, 2.6);
        }
    } else if (name == u"import") {
        drawDocument(p, QRectF(14, 7.5, 11, 17));
        drawArrow(p, QPointF(5.5, 16), QPointF(15.5, 16));
    } else if (name == u"export") {
        drawDocument(p, QRectF(7, 7.5, 11, 17));
        drawArrow(p, QPointF(15.5, 16), QPointF(26, 16));
    } else if (name == u"update") {
        p.setPen(glyphPen(2.4));
        // The arc runs from 120 degrees through 300 degrees to 60 degrees, leaving a 60-degree gap
        // at the top; the end at 120 degrees is near (12,9.1), where the filled head below sits.
        p.drawArc(QRectF(8, 8, 16, 16), 120 * 16, 300 * 16);
        // The arrowhead at the open end of the ring, pointing along it.
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        QPainterPath head;
        head.moveTo(9.2, 7.6);
        head.lineTo(14.6, 10.4);
        head.lineTo(9.0, 13.6);
        head.closeSubpath();
        p.drawPath(head);
        // The brush is still white here, which does not matter because drawArrow draws only lines.
        drawArrow(p, QPointF(16, 20.5), QPointF(16, 12));
    } else if (name == u"about") {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // A dot, a stem, a foot and a short serif at the stem's upper left, all filled white.
        p.drawEllipse(QPointF(16, 9.8), 2.3, 2.3);
        p.drawRoundedRect(QRectF(14.2, 13.5, 3.6, 11), 1.5, 1.5);
        p.drawRoundedRect(QRectF(12, 22.5, 8, 2.4), 1, 1);
        p.drawRoundedRect(QRectF(12, 13.5, 4, 2.2), 1, 1);
    } else if (name == u"exit") {
        p.setPen(glyphPen(2.8));
        // The arc leaves a gap from 55 to 125 degrees at the top; the vertical stroke from 6.5 to
        // 15 stands in it.
        p.drawArc(QRectF(8.5, 8.5, 15, 15), 125 * 16, 290 * 16);
        p.drawLine(QPointF(16, 6.5), QPointF(16, 15));
    } else if (name == u"app") {
        // The gradient's centre (14,12) is up and left of the star's centre (16,16.8), so the star
        // is lightest on its upper left.
        QRadialGradient gold(QPointF(14, 12), 14);
        gold.setColorAt(0, QColor(0xFF, 0xF3, 0xB0));
        gold.setColorAt(1, QColor(0xFF, 0xB3, 0x00));
        p.setPen(QPen(QColor(0xB8, 0x6E, 0x00), 1));
        p.setBrush(gold);
        drawStar(p, QPointF(16, 16.8), 11, 4.6);
    } else if (name == u"page-convert") {
        p.setPen(Qt::white);
        p.setFont(heiFont(13));
        // 字 goes in the upper left and ā in the lower right; the short arrow at y 22 points right,
        // from 8 to 13, between them.
        p.drawText(QRectF(4, 4, 15, 15), Qt::AlignCenter, QStringLiteral("字"));
        p.setFont(heiFont(12, false));
        p.drawText(QRectF(15, 14, 13, 14), Qt::AlignCenter, QStringLiteral("ā"));
        p.setPen(glyphPen(1.6));
        p.drawLine(QPointF(8, 22), QPointF(13, 22));
        p.drawLine(QPointF(13, 22), QPointF(11, 20));
        p.drawLine(QPointF(13, 22), QPointF(11, 24));
    } else if (name == u"page-input") {
        p.setPen(glyphPen(1.8));
        p.drawRoundedRect(QRectF(5.5, 10, 21, 13), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Two rows of five keys, 3.4 units apart across and 3.2 down, with a wider bar below them.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 5; ++col)
                p.drawRect(QRectF(8.2 + col * 3.4, 12.6 + row * 3.2, 2, 1.9));
        p.drawRoundedRect(QRectF(11, 19.2, 10, 1.9), 0.8, 0.8);
    } else if (name == u"page-learn") {
        p.setPen(glyphPen(1.8));
        // Two pages, each a curved top and bottom, meet at the spine x = 16. Their text lines drop
        // 0.6 units toward the spine.
        QPainterPath left;
        left.moveTo(16, 10);
        left.cubicTo(13, 7.5, 9, 7.5, 5.5, 9);
        left.lineTo(5.5, 23);
        left.cubicTo(9, 21.5, 13, 21.5, 16, 24);
        QPainterPath right;
        right.moveTo(16, 10);
        right.cubicTo(19, 7.5, 23, 7.5, 26.5, 9);
        right.lineTo(26.5, 23);
        right.cubicTo(23, 21.5, 19, 21.5, 16, 24);
        p.drawPath(left);
        p.drawPath(right);
        p.drawLine(QPointF(16, 10), QPointF(16, 24));
        p.setPen(glyphPen(1.1));
        for (double y : {12.5, 15.5, 18.5}) {
            p.drawLine(QPointF(8, y), QPointF(13.5, y + 0.6));
            p.drawLine(QPointF(18.5, y + 0.6), QPointF(24, y));
        }
    } else if (name == u"speaker") {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath cone;
        cone.moveTo(7, 13);
        cone.lineTo(11, 13);
        cone.lineTo(16.5, 8);
        cone.lineTo(16.5, 24);
        cone.lineTo(11, 19);
        cone.lineTo(7, 19);
        cone.closeSubpath();
        p.drawPath(cone);
        p.setPen(glyphPen(1.8));
        p.setBrush(Qt::NoBrush);
        // Both arcs start at -55 degrees and span 110, so they are centred on three o'clock and
        // open away from the cone.
        p.drawArc(QRectF(14, 11, 7, 10), -55 * 16, 110 * 16);
        p.drawArc(QRectF(13, 7.5, 12, 17), -55 * 16, 110 * 16);
    } else if (name == u"page-test") {
        p.setPen(glyphPen(1.8));
        p.drawRoundedRect(QRectF(8, 7.5, 16, 18.5), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The clip is filled and drawn after the board's outline, so it covers the top edge it
        // overlaps.
        p.drawRoundedRect(QRectF(12, 5.5, 8, 4), 1.2, 1.2);
        p.setPen(glyphPen(2.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(11.5, 16.5);
        tick.lineTo(14.8, 20);
        tick.lineTo(21, 12.8);
        p.drawPath(tick);
    }
}

// Any name not tested here, including unknown ones, gets blue.
Palette tileFor(const QString &name)
{
    if (name == u"exit")
        return red;
    if (name == u"page-input")
        return teal;
    if (name == u"page-learn")
        return green;
    if (name == u"page-test")
        return orange;
    return blue;
}

QImage drawIcon(const QString &name, int scale)
{
    // The image is 32 times scale on a side. It is filled transparent because a new QImage's
    // pixels are not initialised and only the tile's corners stay empty. Scaling the painter lets
    // one design serve both sizes, so scale 2 gives 64 pixels. The tile must be drawn before the
    // glyph.
    QImage image(32 * scale, 32 * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    drawTile(p, tileFor(name));
    drawGlyph(p, name);
    return image;
}

// The same seed and count always give the same stars. Each star takes four draws in this order: x,
// y, size and alpha, so reordering them or adding a draw changes the whole picture.
void drawSmallStars(QPainter &p, const QRectF &area, int count, unsigned seed)
{
    // A fixed little generator: the same picture on every run.
    unsigned state = seed;
    const auto next = [&state] {
        // Unsigned arithmetic wraps modulo 2^32. Bits 16 to 30 give 0 to 32767, which is divided
        // into the range 0 to 1.
        state = state * 1103515245u + 12345u;
        return ((state >> 16) & 0x7FFF) / 32767.0;
    };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + next() * area.width(), area.top() + next() * area.height());
        // Size lies between 0.6 and 2.2. Above 1.7 a little star is drawn with radii 1.8 and 0.7
        // times the size; below it, a dot of radius 0.6 times the size. Alpha runs from 90 to 240.
        const double size = 0.6 + next() * 1.6;
        p.setBrush(QColor(255, 255, 255, static_cast<int>(90 + next() * 150)));
        if (size > 1.7)
            drawStar(p, at, size * 1.8, size * 0.7);
        else
            p.drawEllipse(at, size * 0.6, size * 0.6);
    }
}

void drawGlowingStar(QPainter &p, QPointF centre, double radius)
{
    // A halo of radius 2.1r fades to fully transparent at its rim. The gold star's highlight is
    // offset up and left by (0.2r,0.3r), and its inner radius is 0.42r. For r = 46 the halo
    // reaches 96.6 and the inner radius is 19.32.
    QRadialGradient glow(centre, radius * 2.1);
    glow.setColorAt(0, QColor(255, 250, 220, 170));
    glow.setColorAt(0.45, QColor(255, 230, 140, 60));
    glow.setColorAt(1, QColor(255, 230, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 2.1, radius * 2.1);

    QRadialGradient gold(centre - QPointF(radius * 0.2, radius * 0.3), radius * 1.2);
    gold.setColorAt(0, QColor(0xFF, 0xF8, 0xD0));
    gold.setColorAt(0.6, QColor(0xFF, 0xD5, 0x4F));
    gold.setColorAt(1, QColor(0xFF, 0xA0, 0x00));
    p.setPen(QPen(QColor(0xC7, 0x7C, 0x00), 1.2));
    p.setBrush(gold);
    drawStar(p, centre, radius, radius * 0.42);
}

void drawWaves(QPainter &p, double top, double width, int count)
{
    for (int i = 0; i < count; ++i) {
        QPainterPath wave;
        // Lines are 7 apart. Each is a sine of amplitude 6, sampled every 4 units, with its phase
        // moved 0.9 per line so they do not run parallel. Alpha drops by 15 per line from 70.
        const double base = top + i * 7;
        wave.moveTo(0, base);
        for (double x = 0; x <= width; x += 4)
            wave.lineTo(x, base + 6 * std::sin(x / 38.0 + i * 0.9));
        p.setPen(QPen(QColor(255, 255, 255, 70 - i * 15), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
}

QImage drawSplash()
{
    // No transparent fill is needed here because the sky gradient covers every pixel. The stars
    // take the top half, the waves start at 206, and the glowing star sits on the left.
    QImage image(454, 340, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 340);
    sky.setColorAt(0, QColor(0x08, 0x2E, 0x6B));
    sky.setColorAt(0.55, QColor(0x1C, 0x7E, 0xD6));
    sky.setColorAt(1, QColor(0x9A, 0xDA, 0xF8));
    p.fillRect(image.rect(), sky);

    drawSmallStars(p, QRectF(0, 0, 454, 170), 70, 2022);
    drawWaves(p, 206, 454, 4);
    drawGlowingStar(p, QPointF(84, 98), 46);

    // Faint tone marks on the four tones of a.
    p.setPen(QColor(255, 255, 255, 70));
    p.setFont(heiFont(26, false));
    p.drawText(QRectF(154, 176, 290, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ā  á  ǎ  à"));

    // The light band the addresses are written on.
    p.setPen(QPen(QColor(255, 255, 255, 230), 1));
    p.setBrush(QColor(255, 255, 255, 205));
    // Nearly opaque white, so text the program writes over this band stays readable on the bright
    // lower sky.
    p.drawRoundedRect(QRectF(14, 250, 426, 54), 10, 10);

    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(Qt::NoBrush);
    // The 1-unit frame is inset half a unit so it lands on the outermost pixel row and column.
    p.drawRect(QRectF(0.5, 0.5, 453, 339));
    return image;
}

QImage drawBanner()
{
    QImage image(64, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(0x08, 0x2E, 0x6B));
    sky.setColorAt(0.6, QColor(0x1C, 0x7E, 0xD6));
    sky.setColorAt(1, QColor(0x9A, 0xDA, 0xF8));
    p.fillRect(image.rect(), sky);
    drawSmallStars(p, QRectF(0, 0, 64, 200), 18, 7);
    drawGlowingStar(p, QPointF(32, 32), 17);
    p.save();
    // Drawn across 64/0.14, about 457 units, then squeezed into 64 pixels, each wave's sine period
    // of about 239 units shrinks to about 33 pixels. save and restore keep the frame below
    // unscaled.
    p.scale(0.14, 1);
    drawWaves(p, 168, 64 / 0.14, 3);
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, 63, 199), 4, 4);
    return image;
}

// The update dialog's Picture1, 90 x 290: the banner's sky with a ring of two arrows
// low down; the program writes the product name and "Update" over it.
QImage drawUpdateBanner()
{
    QImage image(90, 290, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 290);
    sky.setColorAt(0, QColor(0x08, 0x2E, 0x6B));
    sky.setColorAt(0.6, QColor(0x1C, 0x7E, 0xD6));
    sky.setColorAt(1, QColor(0x9A, 0xDA, 0xF8));
    p.fillRect(image.rect(), sky);
    // Stars only in the top 200 rows, leaving the ring's area plain.
    drawSmallStars(p, QRectF(0, 0, 90, 200), 26, 61);
    drawGlowingStar(p, QPointF(45, 40), 20);

    // Two arcs chasing each other round a circle, each with its arrowhead.
    const QPointF centre(45, 222);
    const double radius = 17;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 220), 4, Qt::SolidLine, Qt::RoundCap));
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Two 130-degree arcs, 30 to 160 and 210 to 340 degrees, run counter-clockwise; the heads go
    // on their ending ends.
    p.drawArc(ring, 30 * 16, 130 * 16);
    p.drawArc(ring, 210 * 16, 130 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    for (const double degrees : {160.0, 340.0}) {
        const double angle = qDegreesToRadians(degrees);
        // The minus on sin turns the counter-clockwise angle into screen coordinates. At 160
        // degrees the tip is near (29.0,216.2), and along is (-0.34,0.94), pointing down the
        // screen as the arc turns.
        const QPointF tip(centre.x() + radius * std::cos(angle), centre.y() - radius * std::sin(angle));
        // Tangent, turning counter-clockwise in screen terms.
        const QPointF along(-std::sin(angle), -std::cos(angle));
        const QPointF across(std::cos(angle), -std::sin(angle));
        QPainterPath head;
        // The point lies 7 units ahead along the tangent, and the base runs 6 units either side of
        // the tip along the radius.
        head.moveTo(tip + along * 7);
        head.lineTo(tip + across * 6);
        head.lineTo(tip - across * 6);
        head.closeSubpath();
        p.drawPath(head);
    }

    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, 89, 289), 4, 4);
    return image;
}

// A small dark triangle for the skins' scroll bars and combo boxes, 10 x 10 pixels,
// pointing up, down, left or right.
QImage drawArrowHead(const QString &direction, int scale)
{
    QImage image(10 * scale, 10 * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.translate(5, 5);
    // The triangle is drawn pointing right. It is turned in clockwise quarter turns, since screen
    // y points down: right 0, down 1, left 2, and any other word 3, which is up.
    const int turns = direction == u"right" ? 0 : direction == u"down" ? 1 : direction == u"left" ? 2 : 3;
    p.rotate(90 * turns);
    QPainterPath head;
    head.moveTo(2.8, 0);
    head.lineTo(-1.8, -3.6);
    head.lineTo(-1.8, 3.6);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x44, 0x55));
    p.drawPath(head);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // A QGuiApplication must exist before fonts are set up or text is painted into images.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: yyx-draw-artwork <output folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // A missing folder is created with its parents; exit code 1 is returned if that fails, as for
    // a failed save, and 2 is kept for wrong usage.
    if (!out.exists() && !QDir().mkpath(out.path())) {
        err << "cannot create " << out.path() << "\n";
        return 1;
    }
    const QStringList icons = {
        QStringLiteral("app"),          QStringLiteral("settings"),   QStringLiteral("lookup"),
        QStringLiteral("options"),      QStringLiteral("import"),     QStringLiteral("export"),
        QStringLiteral("update"),       QStringLiteral("about"),      QStringLiteral("exit"),
        QStringLiteral("page-convert"), QStringLiteral("page-input"), QStringLiteral("page-learn"),
        QStringLiteral("page-test"),    QStringLiteral("speaker"),
    };
    bool ok = true;
    for (const QString &name : icons) {
        ok = drawIcon(name, 1).save(out.filePath(name + QStringLiteral(".png"))) && ok;
        ok = drawIcon(name, 2).save(out.filePath(name + QStringLiteral("@2x.png"))) && ok;
    }
    for (const QString &direction :
         {QStringLiteral("up"), QStringLiteral("down"), QStringLiteral("left"), QStringLiteral("right")}) {
        const QString name = QStringLiteral("arrow-") + direction;
        ok = drawArrowHead(direction, 1).save(out.filePath(name + QStringLiteral(".png"))) && ok;
        ok = drawArrowHead(direction, 2).save(out.filePath(name + QStringLiteral("@2x.png"))) && ok;
    }
    ok = drawSplash().save(out.filePath(QStringLiteral("splash.png"))) && ok;
    ok = drawBanner().save(out.filePath(QStringLiteral("banner.png"))) && ok;
    ok = drawUpdateBanner().save(out.filePath(QStringLiteral("update-banner.png"))) && ok;
    // The exit code is 1 if any picture could not be written, even though all the others were
    // attempted.
    if (!ok) {
        err << "could not write every picture into " << out.path() << "\n";
        return 1;
    }
    return 0;
}
