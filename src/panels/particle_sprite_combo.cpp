/*
 * Fills a combo box with sprite sets and turns the person's choice into a sprite ref, with an
 * import dialog that makes new sets from a picture. m_ref holds the chosen sprite and the selected
 * row only follows it, so an action that is cancelled or fails puts the selection back from m_ref.
 * Action rows carry marker strings where sprite rows carry refs, and onActivated tells them apart
 * by that data. A choice that changes m_ref updates the member and the list first and emits
 * refChanged last. The dialog keeps the decoded image, redraws its preview as the grid changes,
 * and hands back a ref once the set is saved.
 */
#include "panels/particle_sprite_combo.h"

#include "director/core/director.h"
#include "director/library/scene_sprite_refs.h"
#include "model/image.h"
#include "particles/particle_sprites.h"
#include "seams/user_messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString kSpriteUserPrefix = QStringLiteral("user:");
const QString kSpriteProjectPrefix = QStringLiteral("project:");
const QColor kSpriteThumbTint(235, 235, 240);

// The part before the first colon, so "user:abc" gives "user". A ref without a colon is returned
// whole, which makes two different bare refs count as different schemes and costs no more than a
// rebuild of the list.
QString spriteSchemeOf(const QString& ref)
{
    const int colon = ref.indexOf(QLatin1Char(':'));
    return colon < 0 ? ref : ref.left(colon);
}

// The picture of a sprite sheet file, read by the same decoder as every imported picture (upright,
// a cut-off file refused, the decoded size bounded); null when it does not read.
QImage readSpriteSheetFile(const QString& path)
{
    // The check comes first, so a file it refuses is never read whole into memory.
    if (!isReadableImageFile(path))
        return QImage();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return decodeImageBytes(file.readAll());
}

// The hook lives in a function-local static, built on first use, so it can be set from any static
// initialiser. It starts empty, and importSprite then runs the dialog modally.
std::function<void(ParticleSpriteImportDialog*)>& importOpenedHook()
{
    static std::function<void(ParticleSpriteImportDialog*)> hook;
    return hook;
}
} // namespace

ParticleSpriteCombo::ParticleSpriteCombo(QWidget* parent) : QComboBox(parent)
{
    // The icon size has to be set before refresh, because addSpriteItem draws each thumbnail at
    // the width the combo box reports.
    setIconSize(QSize(22, 22));
    m_ref = ParticleSprites::kCircle;
    refresh();
    // Qt emits activated for a choice made by the person and not for setCurrentIndex, so the code
    // can move the selection without starting an action.
    connect(this, &QComboBox::activated, this, &ParticleSpriteCombo::onActivated);
}

// The ref is stored as the row's user data, where findData and onActivated look for it; the text
// is for display alone.
void ParticleSpriteCombo::addSpriteItem(const QString& ref, const QString& text)
{
    addItem(QIcon(ParticleSprites::thumbnail(ref, iconSize().width(), kSpriteThumbTint)), text,
            ref);
}

// Rebuilds every row from the sprite library and then selects m_ref again. It has to run whenever
// sets are added or removed, or the scheme of m_ref changes, since the last action row depends on
// that scheme.
void ParticleSpriteCombo::refresh()
{
    // Clearing and filling move the current index; blocked signals keep listeners from taking
    // those steps for a choice.
    const bool blocked = blockSignals(true);
    clear();
    for (const QString& ref : ParticleSprites::pickerBuiltinRefs())
        if (ParticleSprites::find(ref))
            addSpriteItem(ref, ParticleSprites::displayName(ref));
    // The separator is added only when the group has refs, so an empty library leaves no stray
    // line.
    const QStringList users = ParticleSprites::refsWithPrefix(kSpriteUserPrefix);
    if (!users.isEmpty()) {
        insertSeparator(count());
        for (const QString& ref : users)
            if (const ParticleSpriteSet* set = ParticleSprites::find(ref))
                addSpriteItem(ref, set->name);
    }
    const QStringList projects = ParticleSprites::refsWithPrefix(kSpriteProjectPrefix);
    if (!projects.isEmpty()) {
        insertSeparator(count());
        for (const QString& ref : projects)
            if (const ParticleSpriteSet* set = ParticleSprites::find(ref))
                addSpriteItem(ref, tr("%1 (in project)").arg(set->name));
    }
    // A ref without a row still gets one that carries it. The emitter's ref is thereby kept and
    // shown as missing, where selectCurrent would otherwise fall back to row 0 and display a
    // different sprite.
    if (findData(m_ref, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        addItem(tr("(Missing sprite)"), m_ref);
    insertSeparator(count());
    addItem(tr("Import Image..."), kImport);
    // One of these rows at most is present: a user set can be deleted, a project set can be copied
    // to the library, and other refs offer neither.
    if (m_ref.startsWith(kSpriteUserPrefix))
        addItem(tr("Delete From My Sprites..."), kDelete);
    else if (m_ref.startsWith(kSpriteProjectPrefix))
        addItem(tr("Save To My Sprites"), kPromote);
    selectCurrent();
    blockSignals(blocked);
}

// Moves the selection back to the row of m_ref, which is also how an action row is left after a
// cancel or a failure. The earlier blocking state is restored rather than cleared, so the call
// inside refresh does not unblock signals too soon.
void ParticleSpriteCombo::selectCurrent()
{
    const bool blocked = blockSignals(true);
    const int row = findData(m_ref, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(row >= 0 ? row : 0);
    blockSignals(blocked);
}

void ParticleSpriteCombo::setRef(const QString& ref)
{
    // An empty ref stands for the circle, so m_ref is not left empty here and cannot match the
    // empty data of a separator.
    QString next = ref.isEmpty() ? ParticleSprites::kCircle : ref;
    // A user set deleted from the library is shown as the project copy it is drawn from.
    if (const ParticleSpriteSet* set = ParticleSprites::find(next); set && !set->ref.isEmpty())
        next = set->ref;
    // The comparison needs the old m_ref, so it is made before the assignment. With an equal
    // scheme the action rows still fit, and if the ref has a row too, moving the selection is
    // enough; otherwise the list is rebuilt.
    const bool sameScheme = spriteSchemeOf(next) == spriteSchemeOf(m_ref);
    m_ref = next;
    if (sameScheme && findData(m_ref, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        selectCurrent();
    else
        refresh();
}

// Handles one choice by the data of its row. By now the combo box already shows the chosen row,
// even if it is an action, so each path that keeps m_ref calls selectCurrent.
void ParticleSpriteCombo::onActivated(int row)
{
    const QString d = itemData(row).toString();
    if (d == kImport) {
        const QString r = ParticleSpriteImportDialog::importSprite(this);
        if (r.isEmpty()) {
            selectCurrent();
            return;
        }
        // The new set has no row yet, so the list is rebuilt before the change is announced.
        m_ref = r;
        refresh();
        emit refChanged(m_ref);
    } else if (d == kDelete) {
        const ParticleSpriteSet* set = ParticleSprites::find(m_ref);
        // The name is copied out here because the failure message needs it after the delete call,
        // when the set pointer should no longer be used. A ref with no set is named by the ref
        // itself.
        const QString name = set ? set->name : m_ref;
        const bool yes = installedUserMessages().askYesNo(
            this, tr("Delete Sprite"),
            tr("Delete \"%1\" from your sprites? Effects using it in other projects keep their "
               "embedded copy once those projects are saved.")
                .arg(name),
            false);
        if (!yes) {
            selectCurrent();
            return;
        }
        // The other emitters of the open project keep drawing the set: it stays with the
        // project as a project set before it leaves the library.
        keepUserSpriteInScene(Director::instance(), m_ref);
        if (!ParticleSprites::deleteUserSet(m_ref)) {
            selectCurrent();
            installedUserMessages().showWarning(
                this, tr("Delete Sprite"),
                tr("\"%1\" could not be deleted from My Sprites: its file could not be removed.")
                    .arg(name));
            return;
        }
        // The deleted ref cannot stay chosen, so this combo box falls back to the circle and
        // announces it like any other change.
        m_ref = ParticleSprites::kCircle;
        refresh();
        emit refChanged(m_ref);
    } else if (d == kPromote) {
        QString error;
        const QString promoted = ParticleSprites::promoteToUserSet(m_ref, &error);
        // Getting the same ref back is treated as failure, with the reason in error; success is
        // recognised by a different ref.
        if (promoted == m_ref) {
            selectCurrent();
            installedUserMessages().showWarning(
                this, tr("Save To My Sprites"),
                tr("The sprite could not be saved to My Sprites.\n\n%1").arg(error));
            return;
        }
        m_ref = promoted;
        refresh();
        // Separators have empty data, and choosing the current sprite again changes nothing, so
        // neither emits refChanged.
        emit refChanged(m_ref);
    } else if (d.isEmpty() || d == m_ref) {
        selectCurrent();
    } else {
        const bool sameScheme = spriteSchemeOf(d) == spriteSchemeOf(m_ref);
        m_ref = d;
        // Within one scheme the chosen row is already selected and the action rows stay right.
        // Going from a "user:" ref to a "project:" ref, for example, must swap the delete row for
        // the save row.
        if (!sameScheme)
            refresh();
        emit refChanged(m_ref);
    }
}

ParticleSpriteImportDialog::ParticleSpriteImportDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Import Particle Sprite"));
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    auto* choose = new QPushButton(tr("Choose Image..."), this);
    m_fileLabel = new QLabel(tr("No image selected"), this);
    m_fileLabel->setMinimumWidth(180);
    fileRow->addWidget(choose);
    fileRow->addWidget(m_fileLabel, 1);
    layout->addLayout(fileRow);

    m_preview = new QLabel(tr("PNG with transparency works best"), this);
    m_preview->setFixedSize(280, 180);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(
        QStringLiteral("QLabel { background: #2a2a2e; border: 1px solid palette(mid); }"));
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);

    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    form->addRow(tr("Name:"), m_name);
    auto* grid = new QWidget(this);
    auto* gridRow = new QHBoxLayout(grid);
    gridRow->setContentsMargins(0, 0, 0, 0);
    m_columns = new QSpinBox(grid);
    m_columns->setRange(1, 16);
    m_columns->setValue(1);
    m_rows = new QSpinBox(grid);
    m_rows->setRange(1, 16);
    m_rows->setValue(1);
    gridRow->addWidget(m_columns);
    gridRow->addWidget(new QLabel(QStringLiteral("×"), grid));
    gridRow->addWidget(m_rows);
    gridRow->addStretch();
    grid->setToolTip(tr("Columns and rows when the image is a sheet of several sprites"));
    form->addRow(tr("Grid:"), grid);
    m_frames = new QSpinBox(this);
    // One cell allows just one frame; applyGridRule raises this limit as the grid grows, up to 16
    // x 16 = 256.
    m_frames->setRange(1, 1);
    m_frames->setValue(1);
    m_frames->setToolTip(
        tr("How many cells of the grid are used (for sheets with empty cells at the end)"));
    form->addRow(tr("Frames:"), m_frames);
    m_flipbook = new QCheckBox(tr("Frames are an animation (flipbook)"), this);
    m_flipbook->setToolTip(
        tr("Off: each particle picks a random frame. On: frames play in order."));
    form->addRow(QString(), m_flipbook);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_importButton = buttons->button(QDialogButtonBox::Ok);
    m_importButton->setText(tr("Import"));
    // Import stays disabled until chooseFile has decoded a picture.
    m_importButton->setEnabled(false);
    layout->addWidget(buttons);

    connect(choose, &QPushButton::clicked, this, &ParticleSpriteImportDialog::chooseFile);
    connect(m_columns, &QSpinBox::valueChanged, this, &ParticleSpriteImportDialog::applyGridRule);
    connect(m_rows, &QSpinBox::valueChanged, this, &ParticleSpriteImportDialog::applyGridRule);
    connect(m_frames, &QSpinBox::valueChanged, this, &ParticleSpriteImportDialog::updatePreview);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK leads to importStep and not straight to accept, so a failed save can keep the dialog
    // open.
    connect(buttons, &QDialogButtonBox::accepted, this, &ParticleSpriteImportDialog::importStep);
}

QString ParticleSpriteImportDialog::importSprite(QWidget* parent)
{
    ParticleSpriteImportDialog dialog(parent);
    if (importOpenedHook()) {
        // A test drives the dialog and closes it itself.
        importOpenedHook()(&dialog);
        // The result is read as soon as the hook returns, so a hook that leaves the dialog
        // unaccepted yields an empty ref, just like a cancel.
        return dialog.result() == QDialog::Accepted ? dialog.m_resultRef : QString();
    }
    return dialog.exec() == QDialog::Accepted ? dialog.m_resultRef : QString();
}

void ParticleSpriteImportDialog::setOpenedHook(
    std::function<void(ParticleSpriteImportDialog*)> hook)
{
    importOpenedHook() = std::move(hook);
}

void ParticleSpriteImportDialog::chooseFile()
{
    const QString path = installedUserMessages().askOpenFileName(
        this, tr("Choose Sprite Image"), QString(),
        tr("Images (*.png *.webp *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)"));
    // A cancelled file choice, like an unreadable file below, leaves the earlier image and its
    // settings in place.
    if (path.isEmpty())
        return;
    const QImage image = readSpriteSheetFile(path);
    if (image.isNull()) {
        installedUserMessages().showWarning(this, tr("Import Particle Sprite"),
                                            tr("That image could not be opened."));
        return;
    }
    m_image = image;
    const QFileInfo info(path);
    m_fileLabel->setText(info.fileName());
    // Only a blank name is filled in, so a typed name survives choosing another file. For
    // "smoke.v2.png" the suggestion is "smoke.v2".
    if (m_name->text().trimmed().isEmpty())
        m_name->setText(info.completeBaseName());
    m_importButton->setEnabled(true);
    updatePreview();
}

// Keeps the frame count within the grid. A count at its maximum follows the grid: going from 1 x 1
// to 4 x 1 raises 1 frame to 4. A count set lower stays: 6 of 8 cells remains 6 when the grid
// grows to 10, and is cut only when the grid has fewer cells.
void ParticleSpriteImportDialog::applyGridRule()
{
    const int cells = m_columns->value() * m_rows->value();
    // This must be read before setMaximum changes the limit it is compared with.
    const bool full = m_frames->value() == m_frames->maximum();
    // Without the blocker each change to the frame box would redraw the preview as well; the call
    // at the end draws it once.
    const QSignalBlocker blocker(m_frames);
    m_frames->setMaximum(cells);
    if (full)
        m_frames->setValue(cells);
    updatePreview();
}

// Draws the image centred with its grid and darkens the cells left out. A 512 x 256 image scales
// to 272 x 136 and starts at (4, 22); with 4 columns and 2 rows a cell is 68 x 68.
void ParticleSpriteImportDialog::updatePreview()
{
    // The grid can be changed before an image is chosen; the label then keeps its hint text.
    if (m_image.isNull())
        return;
    const int W = 280;
    const int H = 180;
    const QImage scaled =
        m_image.scaled(W - 8, H - 8, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const double w = scaled.width();
    const double h = scaled.height();
    QPixmap pixmap(W, H);
    pixmap.fill(QColor(42, 42, 46));
    QPainter painter(&pixmap);
    const double ox = (W - w) / 2.0;
    const double oy = (H - h) / 2.0;
    painter.drawImage(QPointF(ox, oy), scaled);
    const int columns = m_columns->value();
    const int rows = m_rows->value();
    const double cw = w / columns;
    const double ch = h / rows;
    QColor lineColour(255, 170, 60, 200);
    painter.setPen(QPen(lineColour, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    for (int i = 0; i <= columns; ++i)
        painter.drawLine(QPointF(ox + i * cw, oy), QPointF(ox + i * cw, oy + h));
    for (int i = 0; i <= rows; ++i)
        painter.drawLine(QPointF(ox, oy + i * ch), QPointF(ox + w, oy + i * ch));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 140));
    // Cells are numbered row by row from 0. With 6 frames in a 4 x 2 grid, cells 6 and 7 are
    // darkened; cell 6 lies in column 6 % 4 = 2 and row 6 / 4 = 1.
    for (int k = m_frames->value(); k < columns * rows; ++k)
        painter.drawRect(QRectF(ox + (k % columns) * cw, oy + (k / columns) * ch, cw, ch));
    // Painting has to end before the pixmap is handed to the label.
    painter.end();
    m_preview->setPixmap(pixmap);
}

void ParticleSpriteImportDialog::importStep()
{
    if (m_image.isNull())
        return;
    ParticleSpriteSet set = ParticleSprites::buildSetFromImage(
        m_image, m_columns->value(), m_rows->value(), m_frames->value(), 128);
    const QString name = m_name->text().trimmed();
    set.name = name.isEmpty() ? tr("My Sprite") : name;
    set.flipbook = m_flipbook->isChecked();
    QString error;
    const QString ref = ParticleSprites::saveUserSet(set, &error);
    if (ref.isEmpty()) {
        // The dialog stays open with the image and settings, to try again or cancel.
        installedUserMessages().showWarning(
            this, tr("Import Particle Sprite"),
            tr("The sprite could not be saved to My Sprites.\n\n%1").arg(error));
        return;
    }
    // The ref is stored before accept ends the dialog, because importSprite reads it as soon as
    // exec returns.
    m_resultRef = ref;
    accept();
}
