#pragma once

#include <QString>

// 将半角转为全角: the half-width (ASCII) characters of a text in their full-width forms,
// as Chinese typesetting wants them. "Hello, world-2" -> "Ｈｅｌｌｏ，　ｗｏｒｌｄー２".
// Exceptions to the plain U+FF01.. mapping, kept as users know them: "'" becomes the
// ASCII double quote (which itself, the grave accent, "|" and "~" stay), "-" becomes the
// prolonged sound mark "ー", the box-drawing line "│" becomes "｜", and "\" becomes "＼".
// Everything else (hanzi, full-width forms, "ā") stays as it is.
QString toFullWidth(const QString &text);
