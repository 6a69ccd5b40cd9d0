#pragma once

#include <QComboBox>
#include <QDialog>
#include <QImage>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The sprite chooser of the particle panel: built-in sets, the user's sets and the open project's
// sets with tinted thumbnails, then the import, delete and save-to-library actions.
class ParticleSpriteCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit ParticleSpriteCombo(QWidget* parent = nullptr);

    // Shows the sprite of an emitter being loaded; emits nothing.
    void setRef(const QString& ref);
    void refresh();
    void selectCurrent();
    void onActivated(int row);
    const QString& currentRef() const { return m_ref; }

    static inline const QString kImport = QStringLiteral("__import__");
    static inline const QString kDelete = QStringLiteral("__delete__");
    static inline const QString kPromote = QStringLiteral("__promote__");

signals:
    void refChanged(const QString& ref);

private:
    void addSpriteItem(const QString& ref, const QString& text);

    QString m_ref;
};

// Builds a sprite set from an image cut into a grid and saves it into the user sprite library.
class ParticleSpriteImportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ParticleSpriteImportDialog(QWidget* parent = nullptr);

    // Runs the dialog modally; the new "user:" ref, or empty when cancelled.
    static QString importSprite(QWidget* parent);

    void chooseFile();
    void updatePreview();

    QLabel* preview() const { return m_preview; }
    QLabel* fileLabel() const { return m_fileLabel; }
    QLineEdit* nameEdit() const { return m_name; }
    QSpinBox* columnsBox() const { return m_columns; }
    QSpinBox* rowsBox() const { return m_rows; }
    QSpinBox* framesBox() const { return m_frames; }
    QCheckBox* flipbookBox() const { return m_flipbook; }
    QPushButton* importButton() const { return m_importButton; }

    // Lets a test see the dialog that importSprite runs before it runs.
    static void setOpenedHook(std::function<void(ParticleSpriteImportDialog*)> hook);

private:
    void applyGridRule();
    void importStep();

    QImage m_image;
    QLabel* m_preview = nullptr;
    QLabel* m_fileLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QSpinBox* m_columns = nullptr;
    QSpinBox* m_rows = nullptr;
    QSpinBox* m_frames = nullptr;
    QCheckBox* m_flipbook = nullptr;
    QPushButton* m_importButton = nullptr;
    QString m_resultRef;
};
