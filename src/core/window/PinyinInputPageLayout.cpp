/*
 * Fits the pinyin input page to the main window's page area. The input box stays 150 twips
 * narrower than the page and 300 shorter than the page area. The help button sits 1350 twips left
 * of the end of the toolbar rule.
 */
#include "core/window/PinyinInputPageLayout.h"

#include "core/window/LayoutRules.h"
#include "core/window/MainWindowLayout.h"

using LayoutRules::setHeight;
using LayoutRules::setWidth;

PinyinInputPageGeometry PinyinInputPageGeometry::design()
{
    return {QRect(120, 1335, 7665, 5535), QRect(60, 180, 6840, 4995), QRect(6510, 15, 1065, 255)};
}

void PinyinInputPageLayout::resize(PinyinInputPageGeometry &g, const MainWindowGeometry &window)
{
    setWidth(g.page, window.pageArea.width());
    setWidth(g.inputBox, g.page.width() - 150);
    setHeight(g.page, window.pageArea.height());
    setHeight(g.inputBox, window.pageArea.height() - 300);
    g.helpButton.moveLeft(window.toolbarRule.width() - 1350);
}
