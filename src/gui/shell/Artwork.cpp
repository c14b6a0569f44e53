#include "gui/shell/Artwork.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/ProductInfo.h"
#include "gui/shell/DesignFonts.h"

namespace {

QString picturePath(const QString &name)
{
    return QStringLiteral(":/pictures/%1.png").arg(name);
}

// The background picture, or a plain gradient of the same size when it is missing
// (it never is in a built program; the fallback keeps a damaged build usable).
QPixmap background(const QString &name, QSize size)
{
    QPixmap picture(picturePath(name));
    if (!picture.isNull() && picture.size() == size)
        return picture;
    QPixmap plain(size);
    QPainter painter(&plain);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(0x0B, 0x4F, 0x9C));
    gradient.setColorAt(1, QColor(0x6F, 0xC3, 0xEE));
    painter.fillRect(plain.rect(), gradient);
    return plain;
}

// Text with a soft dark shadow, readable on the light and the dark parts of a gradient.
void drawShadowedText(QPainter &painter, const QRect &rect, int flags, const QString &text, const QColor &color)
{
    painter.setPen(QColor(0, 0x20, 0x50, 110));
    painter.drawText(rect.translated(1, 2), flags, text);
    painter.setPen(color);
    painter.drawText(rect, flags, text);
}

} // namespace

QIcon Artwork::icon(const QString &name)
{
    // QIcon picks up name@2x.png by itself on a screen with twice the pixel density.
    return QIcon(picturePath(name));
}

QPixmap Artwork::splashPicture()
{
    QPixmap picture = background(QStringLiteral("splash"), QSize(454, 340));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setFont(DesignFonts::hei(40));
    drawShadowedText(painter, QRect(150, 42, 290, 80), Qt::AlignLeft | Qt::AlignVCenter, ProductInfo::name(),
                     Qt::white);

    painter.setFont(DesignFonts::hei(12));
    drawShadowedText(painter, QRect(154, 122, 290, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("版本 %1").arg(ProductInfo::version()), QColor(0xFF, 0xE0, 0x8A));

    painter.setFont(DesignFonts::song(11));
    drawShadowedText(painter, QRect(154, 152, 290, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("汉字注音 · 拼音输入 · 学习 · 测试"), Qt::white);

    // The addresses lie where the splash window puts its two click areas: the web
    // address under Label13 (243, 259), the mail address under Label2 (194, 282).
    painter.setFont(DesignFonts::song(9));
    const QColor ink(0x0B, 0x3D, 0x7A);
    painter.setPen(ink);
    painter.drawText(QRect(150, 259, 90, 15), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("网站："));
    painter.drawText(QRect(243, 259, 205, 15), Qt::AlignLeft | Qt::AlignVCenter, ProductInfo::webSite());
    painter.drawText(QRect(100, 282, 90, 15), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("信箱："));
    painter.drawText(QRect(194, 282, 250, 15), Qt::AlignLeft | Qt::AlignVCenter, ProductInfo::feedbackMail());
    // The update server this build asks (-DYYX_UPDATE_SERVER), in small type.
    painter.setFont(DesignFonts::song(7.5));
    const QString server = ProductInfo::updateServer();
    painter.drawText(QRect(60, 308, 130, 13), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("升级服务器："));
    painter.drawText(QRect(194, 308, 250, 13), Qt::AlignLeft | Qt::AlignVCenter,
                     server.isEmpty() ? QStringLiteral("此版本未设置") : server);
    return picture;
}

QPixmap Artwork::banner()
{
    QPixmap picture = background(QStringLiteral("banner"), QSize(64, 200));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(DesignFonts::hei(18));
    // The name stands upright, one character under the other.
    const QString name = ProductInfo::name();
    int top = 62;
    for (const QChar c : name) {
        drawShadowedText(painter, QRect(0, top, 64, 30), Qt::AlignCenter, QString(c), Qt::white);
        top += 32;
    }
    return picture;
}

QPixmap Artwork::updateBanner()
{
    QPixmap picture = background(QStringLiteral("update-banner"), QSize(90, 290));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(DesignFonts::hei(20));
    int top = 78;
    for (const QChar c : ProductInfo::name()) {
        drawShadowedText(painter, QRect(0, top, 90, 34), Qt::AlignCenter, QString(c), Qt::white);
        top += 36;
    }
    QFont word = DesignFonts::hei(11);
    word.setBold(true);
    painter.setFont(word);
    drawShadowedText(painter, QRect(0, 248, 90, 24), Qt::AlignCenter, QStringLiteral("Update"),
                     QColor(0xFF, 0xE0, 0x8A));
    return picture;
}
