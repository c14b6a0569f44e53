#pragma once

#include <QDialog>

class CharacterReadingsWidget;
class ColumnListWidget;
class Dictionary;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidgetItem;
class QPushButton;
class RadicalIndex;

// Form13, "部首查字法": finds characters by their radical in two steps. Step 1 lists
// radicals by stroke count (all of one to four strokes at first, a group chosen in the
// box); a click on one moves to step 2, which lists the characters filed under it. A
// click on a character shows it with its readings; "<<上一步" goes back to step 1 with
// everything as it was. Created for each opening; it keeps nothing between openings.
class RadicalLookUpDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RadicalLookUpDialog)

public:
    RadicalLookUpDialog(const RadicalIndex &radicals, const Dictionary &dictionary, QWidget *parent = nullptr);
    ~RadicalLookUpDialog() override;

private:
    void buildStepOne();
    void buildStepTwo(const Dictionary &dictionary);
    void fillRadicalGroup(int group);
    void setRadicalItems(const QStringList &items);
    void showRadicalCharacters(const QListWidgetItem *item);
    void showCharacter(const QListWidgetItem *item);
    void backToStepOne();

    const RadicalIndex &m_radicals;
    QGroupBox *m_stepOne = nullptr; // Frame1
    QLabel *m_radicalPrompt = nullptr; // SkinLabel1
    QLabel *m_groupLabel = nullptr; // SkinLabel2
    QComboBox *m_groupBox = nullptr; // Combo1
    ColumnListWidget *m_radicalList = nullptr; // List1
    QGroupBox *m_stepTwo = nullptr; // Frame2
    QLabel *m_characterPrompt = nullptr; // SkinLabel3
    ColumnListWidget *m_charactersList = nullptr; // List2
    CharacterReadingsWidget *m_readings = nullptr; // label6, label5, Frame3 with List3
    QPushButton *m_backButton = nullptr; // syb
    QPushButton *m_closeButton = nullptr; // Command1
};
