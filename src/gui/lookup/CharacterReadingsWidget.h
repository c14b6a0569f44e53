#pragma once

#include <QString>
#include <QWidget>

class Dictionary;
class QGroupBox;
class QLabel;
class QListWidget;

// The character panel of both look-up dialogs (ShowCharacterReadings): a chosen
// character large, its reading above it, and in a frame beside or below them the
// readings of a polyphone. It opens with 拼 and pīn.
//   阿 -> big 阿, reading "ā", polyphone readings ā and ē.
//   中 -> big 中, reading "zhōnɡ", no polyphone readings.
class CharacterReadingsWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharacterReadingsWidget)

public:
    enum class PolyphonePlace { Beside, Below };

    // How one dialog designs the panel: its controls' names, the frame's caption, the
    // reading's font size and where the frame stands.
    struct Design
    {
        QString readingName; // Text3 / label6
        QString characterName; // Text2 / label5
        QString frameName; // Frame5 / Frame3
        QString frameCaption; // "多音字" / "多音字读音"
        QString listName; // List4 / List3
        double readingPointSize = 18;
        PolyphonePlace polyphonePlace = PolyphonePlace::Beside;
    };

    CharacterReadingsWidget(const Dictionary &dictionary, const Design &design, QWidget *parent = nullptr);

    // Shows the character (one UTF-16 unit, or the two of a surrogate pair), its default
    // reading (empty when no table has one) and the readings of its polyphone line, at
    // most seven (none when it has no line).
    void showCharacter(QStringView character);

    QString character() const;
    QString reading() const;
    QStringList polyphoneReadings() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    const Dictionary &m_dictionary;
    PolyphonePlace m_polyphonePlace;
    int m_readingHeight = 0;
    int m_glyphHeight = 0;
    QLabel *m_readingBox = nullptr; // Text3 / label6
    QLabel *m_characterBox = nullptr; // Text2 / label5
    QGroupBox *m_polyphoneFrame = nullptr; // Frame5 / Frame3
    QListWidget *m_polyphoneList = nullptr; // List4 / List3
};
