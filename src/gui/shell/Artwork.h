#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures. The icons and the backgrounds are drawn by tools/artwork and
// compiled in as resources; the texts on the splash picture and on the banner come
// from ProductInfo when the picture is made, so that they always show its values.
class Artwork final
{
public:
    // An icon of the toolbar or of a page button by its file name without extension:
    // "settings", "lookup", "options", "import", "export", "update", "about", "exit",
    // "page-convert", "page-input", "page-learn", "page-test".
    static QIcon icon(const QString &name);

    // The splash and about picture, 454 x 340 pixels: the product name, its version, the
    // web address where the splash window's Label13 lies and the mail address under
    // Label2.
    static QPixmap splashPicture();

    // The vertical banner Picture4 (64 x 200 pixels) with the product name.
    static QPixmap banner();

    // Picture1 of the update dialog (90 x 290 pixels): the product name upright and the
    // word Update under it.
    static QPixmap updateBanner();
};
