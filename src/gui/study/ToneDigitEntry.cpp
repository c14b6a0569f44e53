#include "gui/study/ToneDigitEntry.h"

#include <optional>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "core/study/ToneDigitRule.h"

namespace {

// The tone digit a key press or an input method's commit types, if it is one: from the main
// keyboard or the numeric keypad, but not with Ctrl, Alt or Meta (shortcuts).
std::optional<QChar> typedToneDigit(const QEvent &event)
{
    if (event.type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(event);
        const Qt::KeyboardModifiers blocking = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (key.key() < Qt::Key_0 || key.key() > Qt::Key_4 || (key.modifiers() & blocking) || key.text().size() != 1)
            return std::nullopt;
        const QChar digit = key.text().front();
        return ToneDigitRule::isToneDigit(digit) ? std::optional<QChar>(digit) : std::nullopt;
    }
    if (event.type() == QEvent::InputMethod) {
        // An input method in its Latin mode commits each digit on its own.
        const auto &input = static_cast<const QInputMethodEvent &>(event);
        if (input.commitString().size() != 1 || !input.preeditString().isEmpty() || input.replacementLength() != 0)
            return std::nullopt;
        const QChar digit = input.commitString().front();
        return ToneDigitRule::isToneDigit(digit) ? std::optional<QChar>(digit) : std::nullopt;
    }
    return std::nullopt;
}

bool convertsSomething(const ToneDigitEdit &edit, QChar digit)
{
    return edit.removed > 0 || edit.inserted != QString(digit);
}

} // namespace

ToneDigitEntry::ToneDigitEntry(const ToneDigitRule &rule, QObject *parent)
    : QObject(parent)
    , m_rule(rule)
{
}

void ToneDigitEntry::attachTo(QTextEdit &box)
{
    box.installEventFilter(this);
}

void ToneDigitEntry::attachTo(QPlainTextEdit &box)
{
    box.installEventFilter(this);
}

void ToneDigitEntry::attachTo(QLineEdit &box)
{
    box.installEventFilter(this);
    connect(&box, &QLineEdit::textEdited, this, [this, &box] { convertWhole(box); });
}

bool ToneDigitEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (const std::optional<QChar> digit = typedToneDigit(*event)) {
        if (auto *box = qobject_cast<QTextEdit *>(watched))
            return typeDigit(*box, *digit);
        if (auto *box = qobject_cast<QPlainTextEdit *>(watched))
            return typeDigit(*box, *digit);
        if (auto *line = qobject_cast<QLineEdit *>(watched))
            return typeDigit(*line, *digit);
    }
    return QObject::eventFilter(watched, event);
}

template <typename Box> bool ToneDigitEntry::typeDigit(Box &box, QChar digit)
{
    QTextCursor cursor = box.textCursor();
    if (box.isReadOnly() || cursor.hasSelection())
        return false;
    // Only the three characters before the caret, in its own paragraph, can take part in
    // a key: reading them alone keeps a digit at the end of a megabyte as quick as anywhere.
    const int caret = cursor.position();
    const int from = qMax(cursor.block().position(), caret - 3);
    QString before;
    for (int at = from; at < caret; ++at)
        before += box.document()->characterAt(at);
    const ToneDigitEdit edit = m_rule.applyToneDigits(before, before.size(), digit);
    if (!convertsSomething(edit, digit))
        return false;

    // One edit block: one undo brings back the letters. The marked final takes the
    // format of the letters it replaces (insertText uses the format before the caret,
    // which is the last replaced letter).
    cursor.beginEditBlock();
    cursor.setPosition(from + int(edit.start));
    cursor.setPosition(from + int(edit.start + edit.removed), QTextCursor::KeepAnchor);
    cursor.insertText(edit.inserted);
    cursor.endEditBlock();
    cursor.setPosition(from + int(edit.caret));
    box.setTextCursor(cursor);
    return true;
}

bool ToneDigitEntry::typeDigit(QLineEdit &box, QChar digit)
{
    if (box.isReadOnly() || box.hasSelectedText())
        return false;
    const ToneDigitEdit edit = m_rule.applyToneDigits(box.text(), box.cursorPosition(), digit);
    if (!convertsSomething(edit, digit))
        return false;
    QScopedValueRollback converting(m_converting, true);
    // Replacing a selection keeps the box's undo history, which setText would clear.
    box.setSelection(int(edit.start), int(edit.removed));
    box.insert(edit.inserted);
    box.setCursorPosition(int(edit.caret));
    return true;
}

void ToneDigitEntry::convertWhole(QLineEdit &box)
{
    if (m_converting)
        return;
    const QString text = box.text();
    const ToneDigitText converted = m_rule.convertToneDigits(text, box.cursorPosition());
    if (converted.text == text)
        return;
    QScopedValueRollback converting(m_converting, true);
    box.selectAll();
    box.insert(converted.text);
    box.setCursorPosition(int(converted.caret));
}
