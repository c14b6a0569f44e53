#pragma once

// The two formats the pinyin box is saved in: the output menu's entries 输出为文本文件(*.txt)
// and 输出为文本文件(*.rtf).
enum class DocumentFormat { Text, Rtf };
