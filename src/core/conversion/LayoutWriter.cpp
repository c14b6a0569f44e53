/*
 * Builds the writer for a layout and gives it the syllable output in the requested style. Only the
 * full-pinyin writer receives lineStart.
 */
#include "core/conversion/LayoutWriter.h"

#include "core/conversion/AboveBelowWriter.h"
#include "core/conversion/FullPinyinWriter.h"
#include "core/conversion/PerCharacterWriter.h"
#include "core/conversion/PerWordWriter.h"

namespace {

std::unique_ptr<LayoutWriter> writerOf(Layout layout, const Dictionary &dictionary, LineStartSpace lineStart)
{
    switch (layout) {
    case Layout::PerCharacter:
        return std::make_unique<PerCharacterWriter>();
    case Layout::PerWord:
        return std::make_unique<PerWordWriter>(dictionary);
    case Layout::AboveBelow:
        return std::make_unique<AboveBelowWriter>();
    case Layout::FullPinyin:
        // FullPinyin breaks out to the shared return, so a Layout value outside the listed cases
        // also gets the full-pinyin writer.
        break;
    }
    return std::make_unique<FullPinyinWriter>(lineStart);
}

} // namespace

std::unique_ptr<LayoutWriter> LayoutWriter::create(Layout layout, const Dictionary &dictionary,
                                                   LineStartSpace lineStart, PinyinStyle style)
{
    std::unique_ptr<LayoutWriter> writer = writerOf(layout, dictionary, lineStart);
    // The writer is constructed with a default SyllableOutput, and the styled one replaces it here
    // before any unit is written.
    writer->m_syllables = SyllableOutput(style, dictionary);
    return writer;
}
