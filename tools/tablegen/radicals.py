"""The radical index: every GB2312 hanzi filed under one of the index's radicals."""

from collections import Counter, defaultdict

# The index's entry names in stored order (five names appear twice; a look-up finds the
# first, and the second holds the same characters).
ENTRY_NAMES = (
    "丶 一 丨 丿 乙 亠 冫 冖 讠 十 厂 匚 卜 卤 刂 冂 八 人 亻 勹 儿 几 厶 又 廴 卩 阝（左） 阝（右） 凵 刀 力 "
    "氵 忄 宀 丬 广 门 辶 工 土 士 艹 大 廾（下） 尢 寸 弋 大 廾（下） 尢 寸 弋 扌 小 口 囗 巾 山 彳 彡 夕 夂 犭 "
    "饣 彐 尸 己 弓 女 幺 子 纟 马 巛 灬 斗 文 方 火 心 户 礻 王 韦 木 犬 歹 车 戈 比 瓦 止 日 曰 贝 见 父 牛 手 "
    "毛 气 攵 片 斤 爪 月 欠 风 殳 肀 毋（母） 水 穴 立 疒 衤 示 石 龙 业 目 田 罒 皿 钅 矢 禾 白 瓜 鸟 用 矛 "
    "皮 衣 羊 米 耒 老 耳 臣 西 页 虍 虫 缶 舌 竹 臼 自 血 舟 羽 艮 糸 辛 言 麦 走 赤 豆 酉 辰 豕 里 足 豸 谷 "
    "采 身 角 青 其 雨 齿 黾 金 隹 鱼 音 革 骨 食 鬼 鬥 髟 麻 鹿 黑 鼠 鼻"
).split()

# Radicals the radical list offers that have no entry among the names above; they are
# appended after them so that every radical of the list finds its characters.
EXTRA_ENTRIES = ("疋", "二", "屮", "攴")

# Radical forms of the source mapped onto the index's names.
SOURCE_TO_NAME = {
    "廾": "廾（下）", "毋": "毋（母）", "母": "毋（母）", "牜": "牛", "耂": "老", "覀": "西",
    "聿": "肀", "玉": "王", "爫": "爪", "飠": "食", "黽": "黾", "車": "车", "頁": "页", "釒": "钅",
    "貝": "贝", "韋": "韦", "魚": "鱼", "龍": "龙", "麥": "麦", "爿": "丬", "阜": "阝（左）",
    "邑": "阝（右）",
}

LEFT_EAR, RIGHT_EAR = "170", "163"   # kRSUnicode radical numbers of 阜 and 邑


def gb2312_hanzi():
    chars = []
    for lead in range(0xB0, 0xF8):
        for trail in range(0xA1, 0xFF):
            try:
                chars.append(bytes([lead, trail]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def build(cnchar, radical_strokes, first_strokes, common, gbk):
    """Returns ([(name, run)], {char: name}) for the GB2312 hanzi and the common characters
    GB2312 lacks (啰). cnchar: {char: radical form}; first_strokes: {char: stroke} for
    characters whose radical has no entry. A run is ordered by stroke count, then GB2312
    order. An entry these characters leave empty takes the GBK hanzi of its Unihan radical
    (gbk: the GBK hanzi), so that every radical of the list finds characters: 鬥 gets
    鬥鬦鬧鬨鬩鬪鬫鬭鬬鬮, which simplified text writes under 斗 and 门."""
    names = set(ENTRY_NAMES) | set(EXTRA_ENTRIES)
    hanzi = gb2312_hanzi()
    known = set(hanzi)
    hanzi += sorted({ch for ch in common if ch not in known})

    def rs_number(ch):
        return radical_strokes.get(ch, ("0.0", 0))[0].split(".")[0].rstrip("'")

    def to_name(ch, form):
        if form == "阝":
            return "阝（右）" if rs_number(ch) == RIGHT_EAR else "阝（左）"
        form = SOURCE_TO_NAME.get(form, form)
        return form if form in names else None

    # Characters the source lacks take the name most characters of their Unihan radical got.
    by_rs = defaultdict(Counter)
    for ch in hanzi:
        if ch in cnchar:
            name = to_name(ch, cnchar[ch])
            if name:
                by_rs[rs_number(ch)][name] += 1

    filed = {}
    unfiled = []
    for ch in hanzi:
        if ch in first_strokes:
            filed[ch] = first_strokes[ch]
            continue
        name = None
        if ch in names or ch in SOURCE_TO_NAME:
            name = to_name(ch, ch)        # a radical files under itself
        elif ch in cnchar:
            name = to_name(ch, cnchar[ch])
        elif by_rs[rs_number(ch)]:
            name = by_rs[rs_number(ch)].most_common(1)[0][0]
        if name is None:
            unfiled.append(ch)
        else:
            filed[ch] = name
    if unfiled:
        raise ValueError("characters need a first-stroke decision: " + "".join(unfiled))

    runs = defaultdict(list)
    for ch, name in filed.items():
        runs[name].append(ch)
    for name in ENTRY_NAMES + list(EXTRA_ENTRIES):
        if not runs[name] and name in radical_strokes:
            extra = [ch for ch in gbk if ch not in filed and rs_number(ch) == rs_number(name)]
            hanzi += extra
            runs[name] = extra
            filed.update((ch, name) for ch in extra)
    order = {ch: i for i, ch in enumerate(hanzi)}
    for name in runs:
        runs[name].sort(key=lambda c: (radical_strokes.get(c, ("", 99))[1], order[c]))
    entries = [(name, "".join(runs[name])) for name in ENTRY_NAMES + list(EXTRA_ENTRIES)]
    return entries, filed


def text(entries):
    return "".join("%s部○%s●" % (name, run) for name, run in entries) + "\t\t"
