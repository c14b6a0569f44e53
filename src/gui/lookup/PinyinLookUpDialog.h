#pragma once

#include <QDialog>

class CharacterReadingsWidget;
class ColumnListWidget;
class Dictionary;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class SyllableIndex;

// Form12, "拼音查字法": finds characters by their syllable. A click on an initial or a
// final writes the syllable they make into the query box (ComposeSyllable); every change
// of the query lists the characters stored under exactly that syllable, or shows "×"
// when there are none (FindSyllable). A click on a character shows it with its readings.
// Created for each opening; it keeps nothing between openings.
class PinyinLookUpDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinyinLookUpDialog)

public:
    PinyinLookUpDialog(const SyllableIndex &syllables, const Dictionary &dictionary, QWidget *parent = nullptr);
    ~PinyinLookUpDialog() override;

private:
    void buildControls();
    void composeSyllable();
    void findSyllable();
    void showCharacter(const QListWidgetItem *item);

    const SyllableIndex &m_syllables;
    const Dictionary &m_dictionary;
    QLabel *m_prompt = nullptr; // SkinLabel1
    QGroupBox *m_initialsFrame = nullptr; // Frame1
    QListWidget *m_initialsList = nullptr; // List2
    QGroupBox *m_finalsFrame = nullptr; // Frame4
    QListWidget *m_finalsList = nullptr; // List3
    QGroupBox *m_queryFrame = nullptr; // Frame2
    QLineEdit *m_queryBox = nullptr; // Text1
    QLabel *m_notFoundMark = nullptr; // Label6
    QPushButton *m_closeButton = nullptr; // Command1
    QGroupBox *m_charactersFrame = nullptr; // Frame3
    ColumnListWidget *m_charactersList = nullptr; // List1
    CharacterReadingsWidget *m_readings = nullptr; // Text3, Text2, Frame5 with List4
};
