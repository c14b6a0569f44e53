#include "gui/speech/SpeechCommands.h"

#include <QAbstractButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

#include "core/settings/VoiceSettings.h"
#include "gui/shell/Speaker.h"
#include "gui/shell/UrlOpener.h"
#include "gui/shell/WindowDialogs.h"
#include "gui/speech/SpeechHelpDialog.h"

namespace {

// Only the space character, as the Windows edition trimmed: "\t你好 " -> "\t你好".
QString withoutOuterSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

SpeechCommands::SpeechCommands(const Services &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
}

void SpeechCommands::readAloud()
{
    const QString text = m_services.inputBox.toPlainText();
    if (text.isEmpty())
        return;
    m_services.stopButton.setEnabled(true);
    // Rate and volume are read anew for each reading, so that a change made in the
    // options dialog holds from the next 朗读 on.
    m_services.speaker.applyVoiceSettings(VoiceSettings::fromOptionFile(m_services.settings));
    m_services.speaker.speakAsync(withoutOuterSpaces(text));
}

void SpeechCommands::stopReading()
{
    m_services.speaker.stopSpeaking();
}

void SpeechCommands::showHelp()
{
    m_services.dialogs.releaseTopmost();
    SpeechHelpDialog dialog([this](const QUrl &url) { m_services.urlOpener.open(url); }, {},
                            m_services.dialogs.window());
    m_services.dialogs.runSkinnedDialog(dialog);
}

void SpeechCommands::speakCharacterAfterCaret()
{
    const QString text = m_services.inputBox.toPlainText();
    // The caret of a drag selection is where the selection starts, as for the pop-up.
    const qsizetype caret = m_services.inputBox.textCursor().selectionStart();
    if (caret < 0 || caret >= text.size())
        return;
    const qsizetype length =
        text[caret].isHighSurrogate() && caret + 1 < text.size() && text[caret + 1].isLowSurrogate() ? 2 : 1;
    m_services.speaker.speakAsync(text.sliced(caret, length));
}
