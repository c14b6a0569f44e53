/*
 * Holds the built-in radical list as twelve groups, each split from one space-separated line and
 * built once on first use. From that list it derives the opening items, the radical an item refers
 * to, and a column count for a list of a given length.
 */
#include "core/lookup/RadicalGroups.h"

namespace {

RadicalGroup group(const char16_t *name, const char16_t *items)
{
    // Splits at ASCII spaces only, so the full-width brackets in "阝（左）" stay inside their item.
    return RadicalGroup {QString::fromUtf16(name), QString::fromUtf16(items).split(u' ')};
}

} // namespace

const QList<RadicalGroup> &RadicalGroups::groups()
{
    // A static local: built on the first call and returned by reference to every caller after it.
    static const QList<RadicalGroup> all = {
        group(u"一画", u"丶 一 丨 丿 乙"),
        group(u"二画",
              u"亠 冫 冖 讠 二 十 厂 匚 卜 刂 冂 八 人 亻 勹 ⺈(见刀) 儿 几 厶 又 廴 卩 阝（左） "
              u"阝（右） 凵 刀 力 ⺋(见卩)"),
        group(u"三画",
              u"氵 忄 宀 丬 广 门 辶 工 土 士 艹 大 廾（下） 尢 寸 弋 扌 小 口 囗 巾 山 彳 彡 夕 夂 "
              u"犭 饣 彐 尸 己 弓 屮 女 幺 子 纟 马 巛"),
        group(u"四画",
              u"灬 斗 文 方 火 心 户 礻 王 韦 木 犬 歹 车 戈 比 瓦 止 攴 日 曰 贝 见 父 牛 手 毛 "
              u"气 攵 片 斤 爪 月 欠 风 殳 ⺗(见忄) 肀 爿(见丬) 毋（母） 水"),
        group(u"五画",
              u"穴 立 疒 衤 示 石 龙 业 目 田 罒 皿 钅 矢 禾 白 瓜 鸟 用 氺(见水) 矛 疋 皮 "
              u"母(见毋（母）)"),
        group(u"六画", u"衣 羊 米 耒 老 耳 臣 西 页 虍 虫 缶 舌 竹 臼 自 血 舟 羽 聿(见肀) 艮 糸"),
        group(u"七画", u"辛 言 麦 走 赤 豆 車(见车) 酉 辰 豕 卤 里 貝(见贝) 見(见见) 足 豸 谷 采 身 角"),
        group(u"八画", u"青 其 雨 齿 黾 飠(见饣) 金 隹 鱼 門(见门)"),
        group(u"九画", u"音 革 頁(见页) 骨 食 鬼 風(见风) 韋(见韦)"),
        group(u"十画", u"鬥 髟 馬(见马)"),
        group(u"十一画", u"麻 鹿 麥(见麦) 鹵(见卤) 鳥(见鸟) 魚(见鱼)"),
        group(u"十二画以上", u"黑 黽(见黾) 鼠 鼻 齒(见齿) 龍(见龙)"),
    };
    return all;
}

QStringList RadicalGroups::openingItems()
{
    QStringList items;
    // The first four groups are those of one to four strokes; at(i) relies on the list holding at
    // least four groups.
    for (qsizetype i = 0; i < 4; ++i)
        items += groups().at(i).items;
    return items;
}

QString RadicalGroups::radicalOf(QStringView item)
{
    const qsizetype see = item.indexOf(u"(见");
    if (see < 0)
        return item.toString();
    // Skips both characters of "(见" to reach the start of the radical.
    const qsizetype from = see + 2;
    // Searches for the ASCII ')' from the end. In "母(见毋（母）)" the inner brackets are full-width, so
    // the outer one is found. With no ')' at all, close is -1 and the rest of the item is taken.
    const qsizetype close = item.lastIndexOf(u')');
    return close > from ? item.mid(from, close - from).toString() : item.mid(from).toString();
}

int RadicalGroups::columnsFor(qsizetype itemCount)
{
    // The first bound that exceeds the count decides: 9 -> 1, 25 -> 3. Zero or a negative count
    // also gives 1.
    if (itemCount < 10)
        return 1;
    if (itemCount < 20)
        return 2;
    if (itemCount < 30)
        return 3;
    return 4;
}
