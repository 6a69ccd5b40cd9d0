/*
 * Asks the user for a text or a list choice, through an installed function if there is one and a
 * QInputDialog otherwise. The installed functions are static and shared by all callers, so one
 * stays in force until it is replaced.
 */
#include "panels/particle_input_answers.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>

namespace {
ParticleInputAnswers::TextAsker& textAsker()
{
    static ParticleInputAnswers::TextAsker asker;
    return asker;
}
ParticleInputAnswers::ItemAsker& itemAsker()
{
    static ParticleInputAnswers::ItemAsker asker;
    return asker;
}
} // namespace

bool ParticleInputAnswers::askText(QWidget* parent, const QString& title, const QString& label,
                                   QString& answer)
{
    if (textAsker())
        return textAsker()(parent, title, label, answer);
    bool ok = false;
    // The answer is overwritten even on cancel. Accepting an empty field returns true, so callers
    // must check for empty text themselves.
    answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), &ok);
    return ok;
}

bool ParticleInputAnswers::askItem(QWidget* parent, const QString& title, const QString& label,
                                   const QStringList& items, int& chosen)
{
    if (itemAsker())
        return itemAsker()(parent, title, label, items, chosen);
    // The dialog answers with a text; names may repeat, so the row is taken from the dialog
    // itself rather than looked up by text.
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(items.value(0));
    int index = 0;
    if (auto* combo = dialog.findChild<QComboBox*>()) {
        combo->setCurrentIndex(0);
        // Capturing index by reference works because exec() blocks until the choice is final.
        QObject::connect(combo, &QComboBox::currentIndexChanged, &dialog,
                         [&index](int row) { index = row; });
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosen = index;
    // For an empty list index stays 0, and 0 < 0 fails, so accepting the dialog still counts as no
    // choice.
    return chosen >= 0 && chosen < items.size();
}

void ParticleInputAnswers::setTextAsker(TextAsker asker)
{
    textAsker() = std::move(asker);
}
void ParticleInputAnswers::setItemAsker(ItemAsker asker)
{
    itemAsker() = std::move(asker);
}
