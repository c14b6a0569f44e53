#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "core/conversion/ConversionDriver.h"
#include "core/conversion/KeptAnswers.h"
#include "gui/conversion/GuiConversionHost.h"
#include "gui/shell/TaskControls.h"
#include "gui/shell/ToolPanel.h"

class ConversionPage;
class Dictionary;
class IniFile;
class MessageBoxes;
class QPlainTextEdit;
class UserReadingsStore;
class QWidget;
class SlicedPasteBox;
struct UserReading;
class WindowDialogs;

// The conversion page at work (ConversionPage is its view): what starts a conversion,
// the progress strip and 停止, and the question the manual polyphone mode asks.
//
//   Text1 changed       自动: converts what the change can change (strip and 停止 for
//                       more than 100 characters)
//   转换                 手动: the same
//   a layout button     自动: converts in that layout; 手动: nothing until 转换
//   自动                 converts at once, without strip; 转换 disabled
//   手动                 转换 enabled
//   停止                 the conversion stops before its next character; the box keeps
//                       what it shows (the rest of a long paste then goes in unconverted)
//   清除                 stops a running conversion and empties both boxes
//   a key in Text1      no more letting events run until the conversion ends
//
// The manual polyphone mode asks about a character once: its answer holds for the
// following conversions as long as the text there stays as it was (KeptAnswers).
//
// A change of Text1 while a conversion runs, or while the box still fills with its
// output, stops it and starts over on the new text.
class ConversionController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConversionController)

public:
    // Inputs longer than this show the progress strip and 停止.
    static constexpr qsizetype kStripThreshold = 100;

    struct Services
    {
        ConversionPage &page; // Text1, text2
        TaskControls task; // picProgress, 停止
        const ToolPanel::Controls &panel; // 转换, 清除, the layouts, 自动, 手动 …
        WindowDialogs &dialogs; // the choose-pinyin question; closing the window stops
        // The program's two recognition modes: the conversion reads them at every
        // character, and 使用智能识别 in the choose-pinyin dialog sets them.
        ConversionSettings &modes;
        const Dictionary &dictionary;
        IniFile &settings;
        MessageBoxes &messageBoxes; // a reading to remember that cannot be written
    };

    explicit ConversionController(const Services &services, QObject *parent = nullptr);
    ~ConversionController() override;

    ConversionDriver &driver() { return *m_driver; }
    GuiConversionHost &host() { return m_host; }
    // The text of Text1 as the conversion reads it: line breaks as CR LF.
    QString input() const;
    Layout selectedLayout() const;
    // The layout of the conversion whose output the pinyin box holds: in 手动 a layout
    // button changes nothing there until 转换.
    Layout pinyinLayout() const { return m_pinyinLayout; }
    // Where the choose-pinyin dialog remembers an answer for its word (none: it does not
    // offer to).
    void setUserReadings(UserReadingsStore *store) { m_userReadings = store; }
    // The user's readings changed: 自动 converts again at once; a running conversion reads
    // them from its next character on.
    void userReadingsChanged();

    // The manual mode's answer for the character at a position of input(), if one holds.
    std::optional<QString> keptAnswer(qsizetype position) const { return m_answers.answerAt(position); }
    // The options changed how the syllables are written: in 自动 the pinyin box is
    // converted again at once; in 手动 the next 转换 writes the new way, as after a layout
    // button.
    void reconvert() { layoutClicked(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Strip { ForLongInput, Never };
    enum class Fill { Reset, Kept };
    // After an edit of Text1 only what the edit changes is converted again.
    enum class Scope { Whole, Edit };
    void convert(Strip strip, Scope scope = Scope::Whole);
    void hideStrip(Fill fill);
    void clear();
    void convertNow(Scope scope);
    void textChanged();
    void convertClicked();
    void layoutClicked();
    void automaticClicked();
    void manualClicked();
    void stopClicked();
    QString askForReading(qsizetype position, QChar character, const QStringList &readings, const QString &before,
                          const QString &after);
    // The choose-pinyin dialog's answer kept for its word, or a warning that it could not be.
    void rememberReading(const UserReading &entry);
    bool isAutomatic() const;
    // A conversion runs or the box still fills with its output.
    bool isBusy() const;

    WindowDialogs &m_dialogs;
    QWidget *m_window; // the main window: closing it stops a conversion
    ConversionSettings &m_modes;
    const Dictionary &m_dictionary;
    UserReadingsStore *m_userReadings = nullptr;
    IniFile &m_settings;
    MessageBoxes &m_messageBoxes;
    SlicedPasteBox *m_chineseBox; // Text1
    QPlainTextEdit *m_pinyinBox; // text2
    const TaskControls m_task; // picProgress, picFill, 停止
    const ToolPanel::Controls m_panel; // 转换, 清除, the layouts, 自动, 手动 …
    GuiConversionHost m_host;
    std::unique_ptr<ConversionDriver> m_driver;
    Layout m_pinyinLayout = Layout::FullPinyin;
    QString m_lastAnswer; // the dialog's answer is kept between questions
    KeptAnswers m_answers; // by position in the text, until the text there changes
    std::optional<Strip> m_convertAfterFill; // asked for while the box filled
    bool m_pasteStopped = false; // 停止 during a long paste: its rest is not converted
};
