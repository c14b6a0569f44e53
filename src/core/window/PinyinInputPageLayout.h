#pragma once

#include <QRect>

struct MainWindowGeometry;

// The pinyin input page Frame8 in twips: the page on the window, the box text3 and the
// help button Command12 in it.
struct PinyinInputPageGeometry final
{
    QRect page;
    QRect inputBox;
    QRect helpButton;

    static PinyinInputPageGeometry design();

    friend bool operator==(const PinyinInputPageGeometry &, const PinyinInputPageGeometry &) = default;
};

// The page takes the window's page area; the help button stays at the right end of the
// rule under the toolbar. An assignment a control cannot take is skipped.
class PinyinInputPageLayout final
{
public:
    static void resize(PinyinInputPageGeometry &geometry, const MainWindowGeometry &window);
};
