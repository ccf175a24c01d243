// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDialogs.h"
#include "ui/GraphicsPage.h"
#include "platform/Texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "lifecycle/EManager.h"
#include "lifecycle/GameValues.h"
#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"
#include "platform/widgets/FileDialog.h"
#include "resources/ChunkBitmaps.h"
#include "resources/PngExport.h"
#include "ui/ImportPreviews.h"
#include "ui/PageSupport.h"
#include "ui/THelpViewer.h"
#include "ui/TMegaWarning.h"

namespace {

// Runs the page on which pictures, walls and sprites are browsed, exported, imported and added.
// One scroll bar serves the three tabs: showing a tab loads its limit and index from G, and moving
// the bar writes the index back and redraws the item. The position therefore lives in G, and
// Manager hands out the current item for drawing, export and import. G->PageUpdating is set while
// a tab is filled, so that the scroll bar's own signals are not taken for the user's. The Show
// methods read G and Manager unchecked, so GraphicsShow tests them and the connection first.
constexpr const char* kBmpFilter = "256-color Bitmaps (*.bmp)|*.bmp";
constexpr const char* kPngFilter = "PNG images (*.png)|*.png";
constexpr const char* kImageFilter =
    "Images|*.png;*.bmp;*.gif;*.jpg;*.jpeg;*.tga;*.tif;*.tiff;*.webp;*.pcx|256-color Bitmaps (*.bmp)|*.bmp|All files|*";
// Walls and sprites of 64 x 64 are shown at 320 x 320, as wide as the picture view of the Images
// tab.
constexpr int kEnlarge = 5;
// Both the lowest value and the starting value of UpDown1.
constexpr int kMinDoorImages = 8;
constexpr int kFirstPictureChunk = 3;  // the picture table and the two fonts come first
// Only marked for translation here; ShowCurrentPicture translates it when it is shown.
constexpr const char* kStoredPictureText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "This picture could not be read from VGAGRAPH. It is kept and written back as it is stored, "
                      "and cannot be shown or exported; importing a BMP file replaces it.");

// The note of the Images tab, naming the connected game's graphics header.
QString ImagesNote() {
    const KnownGame* game = G ? FindKnownGame(G->Extension) : nullptr;
    // A game found by its extension counts only if its level count matches too. Otherwise the note
    // falls back to the general header name instead of naming a wrong one.
    if (game && game->levelCount != G->LevelCount)
        game = nullptr;
    const QString header = game ? QString::fromLatin1(game->graphicsHeader) : Quorvik::tr("the game's GFXV_xxx.H");
    return Quorvik::tr(
               "Please note that for IMAGES, the INDEX indicates the chunk-ID in the VGAGRAPH file. You have to use "
               "this ID when loading such an image in an ENDART text or in the game itself (ID->constant mapped in "
               "%1).")
        .arg(header);
}

// The fixed size keeps the page from shifting when items of different sizes, or none, are shown.
QLabel* PictureView(QWidget* parent, const char* name, int width, int height) {
    auto* view = Named(new QLabel(parent), name);
    view->setFixedSize(width, height);
    view->setAlignment(Qt::AlignCenter);
    return view;
}

}  // namespace

// CreateTabs must run first, because the left column takes the tab control and the scroll bar it
// creates. The signals are connected last, so the tab, range and values set during construction
// reach no handler of this page.
GraphicsPage::GraphicsPage(QTabWidget* mainPage, QWidget* tabPage)
    : QWidget(tabPage), mainPage_(mainPage), tabPage_(tabPage) {
    setObjectName(QStringLiteral("GraphicsPanel"));
    CreateTabs();
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(GraphicsPageControl);
    left->addWidget(ScrollBar1);
    left->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addLayout(left);
    row->addWidget(CreateControls(), 1);
    auto* pageLayout = new QVBoxLayout(tabPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(this);

    // A tab change on a hidden page draws nothing; showEvent fills the active tab when the page
    // appears.
    connect(GraphicsPageControl, &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            ShowTab(ActiveTab());
    });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &GraphicsPage::ChangeScrollPos);
    ScrollBar1->installEventFilter(this);
    connect(BtExportBmp, &QPushButton::clicked, this, &GraphicsPage::BtExportBmpClick);
    connect(BtExportPng, &QPushButton::clicked, this, &GraphicsPage::BtExportPngClick);
    connect(BtImportBmp, &QPushButton::clicked, this, &GraphicsPage::BtImportBmpClick);
    connect(BitBtn4, &QPushButton::clicked, this, &GraphicsPage::BitBtn4Click);
    // The context is read at the click, so the help follows the tab shown last.
    connect(BtHelpBMP, &QPushButton::clicked, this, [this] { ShowHelpContext(helpContext_); });
}

// The scroll bar is a child of the page, not of a tab, because all three tabs share it. Its range
// stays 0 to 0 until a tab is shown.
void GraphicsPage::CreateTabs() {
    GraphicsPageControl = Named(new QTabWidget(this), "GraphicsPageControl");
    GraphicsPageControl->setDocumentMode(true);
    Tab_VGAGraph = Named(new QWidget, "Tab_VGAGraph");
    Tab_Walls = Named(new QWidget, "Tab_Walls");
    Tab_Sprites = Named(new QWidget, "Tab_Sprites");

    Label42 = Named(new QLabel(ImagesNote(), Tab_VGAGraph), "Label42");
    Label42->setWordWrap(true);
    Label42->setFixedWidth(320);
    Image2 = PictureView(Tab_VGAGraph, "Image2", 320, 200);
    // This label also shows the long text for a stored picture, which would be cut off without
    // wrapping.
    Image2->setWordWrap(true);
    auto* images = new QVBoxLayout(Tab_VGAGraph);
    images->setContentsMargins(0, 4, 0, 0);
    images->addWidget(Label42);
    images->addWidget(Image2);
    images->addStretch();

    Image3 = PictureView(Tab_Walls, "Image3", 64 * kEnlarge, 64 * kEnlarge);
    auto* walls = new QVBoxLayout(Tab_Walls);
    walls->setContentsMargins(0, 4, 0, 0);
    walls->addWidget(Image3);
    Image4 = PictureView(Tab_Sprites, "Image4", 64 * kEnlarge, 64 * kEnlarge);
    auto* sprites = new QVBoxLayout(Tab_Sprites);
    sprites->setContentsMargins(0, 4, 0, 0);
    sprites->addWidget(Image4);

    GraphicsPageControl->addTab(Tab_VGAGraph, Quorvik::tr("Images"));
    GraphicsPageControl->addTab(Tab_Walls, Quorvik::tr("Walls"));
    GraphicsPageControl->addTab(Tab_Sprites, Quorvik::tr("Sprites"));
    // The starting tab has to agree with the starting value of helpContext_, which is the one for
    // walls and sprites.
    GraphicsPageControl->setCurrentWidget(Tab_Walls);

    ScrollBar1 = Named(new QScrollBar(Qt::Horizontal, this), "ScrollBar1");
    ScrollBar1->setMinimum(0);
    ScrollBar1->setMaximum(0);
    ScrollBar1->setFixedWidth(64 * kEnlarge);
}

QWidget* GraphicsPage::CreateControls() {
    auto* panel = Named(new QWidget(this), "GraphicsControls");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 30, 4, 4);
    grid->setVerticalSpacing(6);
    Label8 = Named(new QLabel(Quorvik::tr("Index:"), panel), "Label8");
    Label9 = Named(new QLabel(panel), "Label9");
    Label23 = Named(new QLabel(Quorvik::tr("MAP-ID (Walls only):"), panel), "Label23");
    Label24 = Named(new QLabel(panel), "Label24");
    QFont bold = Label9->font();
    bold.setBold(true);
    for (QLabel* value : {Label9, Label24}) {
        value->setFont(bold);
        // A fixed size: a new number repaints the label without laying out the window again.
        const QFontMetrics metrics(bold);
        // The width is that of six digits in the bold font, so it is measured after the font is
        // made bold.
        value->setFixedSize(metrics.horizontalAdvance(QStringLiteral("000000")), metrics.height());
    }
    Label21 = Named(new QLabel(Quorvik::tr("Number of door images in this project:"), panel), "Label21");
    UpDown1 = Named(new QSpinBox(panel), "UpDown1");
    UpDown1->setRange(kMinDoorImages, 999);
    UpDown1->setValue(kMinDoorImages);
    // The spin box creates its text field itself, so it has to be looked up among the children to
    // be named.
    UpDown1->findChild<QLineEdit*>()->setObjectName(QStringLiteral("Edit2"));
    Label22 = Named(new QLabel(Quorvik::tr("(used for adding walls only)"), panel), "Label22");
    BtExportBmp = Named(new QPushButton(Quorvik::tr("Export to BMP"), panel), "BtExportBmp");
    BtExportPng = Named(new QPushButton(Quorvik::tr("Export as PNG"), panel), "BtExportPng");
    BtImportBmp = Named(new QPushButton(Quorvik::tr("Import from BMP"), panel), "BtImportBmp");
    BitBtn4 = Named(new QPushButton(Quorvik::tr("Add new object"), panel), "BitBtn4");
    BtHelpBMP = Named(new QPushButton(Quorvik::tr("Help"), panel), "BtHelpBMP");

    grid->addWidget(Label8, 0, 0);
    grid->addWidget(Label9, 0, 1);
    grid->addWidget(Label23, 1, 0);
    grid->addWidget(Label24, 1, 1);
    grid->addWidget(Label21, 2, 0, 1, 2);
    grid->addWidget(UpDown1, 3, 0);
    grid->addWidget(Label22, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    grid->addWidget(BtExportBmp, 6, 0, 1, 2);
    grid->addWidget(BtExportPng, 7, 0, 1, 2);
    grid->addWidget(BtImportBmp, 8, 0, 1, 2);
    grid->addWidget(BitBtn4, 9, 0, 1, 2);
    grid->addWidget(BtHelpBMP, 10, 0, 1, 2);
    grid->setColumnStretch(2, 1);  // a wider page leaves the values beside their captions
    return panel;
}

// Returning true consumes the key, so the scroll bar does not step a second time in its own
// direction; false leaves the key to it. triggerAction keeps the value within the range and emits
// valueChanged, so the item is redrawn as after a click on the bar.
bool GraphicsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ScrollBar1 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys of the numeric keypad carry KeypadModifier and must pass. Combinations with
    // Shift, Ctrl or Alt are left to the scroll bar.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Left:
    case Qt::Key_Up: ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    default: return false;
    }
}

void GraphicsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    GraphicsShow();
}

GraphicsPage::Tab GraphicsPage::ActiveTab() const {
    QWidget* tab = GraphicsPageControl->currentWidget();
    // Whatever is neither Images nor Walls counts as Sprites, so a fourth tab would need a case
    // here.
    return tab == Tab_VGAGraph ? Tab::Images : tab == Tab_Walls ? Tab::Walls : Tab::Sprites;
}

void GraphicsPage::GraphicsShow() {
    if (G && Manager && G->ConnectState == 1)
        ShowTab(ActiveTab());
}

void GraphicsPage::ShowTab(Tab tab) {
    switch (tab) {
    case Tab::Images: ShowImagesPage(); break;
    case Tab::Walls: ShowWallPage(); break;
    case Tab::Sprites: ShowSpritesPage(); break;
    }
}

// The maximum goes first because setValue clamps to the current range: going from a limit of 10 to
// one of 200 with position 150, the other order would stop at 10. A negative limit becomes 0.
// Either call can emit valueChanged, so callers set G->PageUpdating beforehand.
void GraphicsPage::SetScrollBar(int max, int position) {
    ScrollBar1->setMaximum(std::max(max, 0));
    ScrollBar1->setValue(position);
}

void GraphicsPage::ShowImagesPage() {
    // The connected game may have changed since the note was last built.
    Label42->setText(ImagesNote());
    // Without this flag, ChangeScrollPos would answer the scroll bar's signals by writing passing
    // values into the index and drawing items in between. It must be cleared again afterwards, or
    // scrolling would stay dead.
    G->PageUpdating = true;
    SetScrollBar(G->PictureMax, G->PictureIndex);
    ShowCurrentPicture();
    G->PageUpdating = false;
    helpContext_ = HelpContext::Images;
}

void GraphicsPage::ShowWallPage() {
    G->PageUpdating = true;
    SetScrollBar(G->WallMax, G->WallIndex);
    ShowCurrentWall();
    G->PageUpdating = false;
    helpContext_ = HelpContext::WallsAndSprites;
}

void GraphicsPage::ShowSpritesPage() {
    G->PageUpdating = true;
    SetScrollBar(G->SpriteMax, G->SpriteIndex);
    ShowCurrentSprite();
    G->PageUpdating = false;
    helpContext_ = HelpContext::WallsAndSprites;
}

// There are three outcomes: no picture clears the view and the number, a stored one shows its
// number and a text, and a decoded one is drawn.
void GraphicsPage::ShowCurrentPicture() {
    ShowWallControls(false);
    const EVGABmp* picture = Manager->Vga.CurrentPicture();
    // A stored picture keeps all three buttons: importing replaces it, and Export answers with a
    // message.
    for (QPushButton* button : {BtExportBmp, BtExportPng, BtImportBmp})
        button->setEnabled(picture != nullptr);
    // Adding needs no current picture, so it stays possible when there is none.
    BitBtn4->setEnabled(true);
    if (!picture || !G->PictureBitmap) {
        Image2->clear();
        Label9->clear();
        return;
    }
    // PictureIndex counts pictures from 0, while the label shows the chunk number: index 0 is
    // shown as 3, index 10 as 13.
    Label9->setNum(G->PictureIndex + kFirstPictureChunk);
    if (picture->IsStored()) {  // not decoded: there is nothing to show
        Image2->setText(Quorvik::tr(kStoredPictureText));
        return;
    }
    // The bitmap in G is drawn over for each picture; the label keeps its own pixmap made from it.
    picture->ToBitmap(*G->PictureBitmap);
    Image2->setPixmap(QPixmap::fromImage(*G->PictureBitmap));
}

// `bitmap` is overwritten with the chunk and then enlarged for `view`. All buttons are switched on
// because ShowCurrentPicture may have left some disabled.
void GraphicsPage::ShowChunk(int kind, QImage* bitmap, QLabel* view) {
    for (QPushButton* button : {BtExportBmp, BtExportPng, BtImportBmp, BitBtn4})
        button->setEnabled(true);
    const EChunk* chunk = Manager->Vswap.CurrentChunk(kind);
    if (!chunk || !bitmap) {
        view->clear();
        Label9->clear();
        return;
    }
    chunk->ToBitmap(*bitmap);
    view->setPixmap(Enlarged(*bitmap, kEnlarge));
    Label9->setNum(chunk->index);
}

void GraphicsPage::ShowCurrentWall() {
    ShowChunk(kChunkWall, G->WallBitmap.get(), Image3);
    ShowWallControls(true);
    const EChunk* wall = Manager->Vswap.CurrentChunk(kChunkWall);
    // Two wall chunks in a row share one map number: chunks 0 and 1 give 1, chunks 6 and 7 give 4.
    if (wall)
        Label24->setNum(wall->index / 2 + 1);
    else
        Label24->clear();
}

void GraphicsPage::ShowCurrentSprite() {
    ShowChunk(kChunkSprite, G->SpriteBitmap.get(), Image4);
    ShowWallControls(false);
}

void GraphicsPage::ShowWallControls(bool on) {
    // The list type is spelled out because labels and a spin box have no common type to deduce.
    // Hiding the spin box keeps its value for the next visit to the walls.
    for (QWidget* w : std::initializer_list<QWidget*>{Label21, Label22, UpDown1, Label23, Label24})
        w->setVisible(on);
}

void GraphicsPage::ChangeScrollPos(int position) {
    if (!G || !Manager || mainPage_->currentWidget() != tabPage_ || G->PageUpdating)
        return;
    // Only the index of the active tab is written, so each tab keeps its own place while another
    // is browsed.
    switch (ActiveTab()) {
    case Tab::Images:
        G->PictureIndex = position;
        ShowCurrentPicture();
        break;
    case Tab::Walls:
        G->WallIndex = position;
        ShowCurrentWall();
        break;
    case Tab::Sprites:
        G->SpriteIndex = position;
        ShowCurrentSprite();
        break;
    }
}

void GraphicsPage::BtExportBmpClick() { Export(false); }

void GraphicsPage::BtExportPngClick() { Export(true); }

// At most one of `picture` and `chunk` is set, depending on the tab. Once the check below has
// passed, exactly one is, and `picture` alone decides between the two kinds from there on.
void GraphicsPage::Export(bool png) {
    const bool images = ActiveTab() == Tab::Images;
    const EVGABmp* picture = images ? Manager->Vga.CurrentPicture() : nullptr;
    const EChunk* chunk = images ? nullptr
                                 : Manager->Vswap.CurrentChunk(ActiveTab() == Tab::Walls ? kChunkWall : kChunkSprite);
    if ((!picture && !chunk) || !G->Palette)
        return;
    // A stored picture has no decoded pixels to write, so this stops before a file name is asked
    // for.
    if (picture && picture->IsStored()) {
        platform::ShowMessage(kStoredPictureText, "Error", platform::MsgIcon::Error);
        return;
    }
    const char* extension = png ? "png" : "bmp";
    // The suggested name carries the number of the index label, so an exported file can be matched
    // to its item.
    const std::string name = picture
                                 ? NumberedName("picture", G->PictureIndex + kFirstPictureChunk, extension)
                                 : NumberedName(ActiveTab() == Tab::Walls ? "wall" : "sprite", chunk->index, extension);
    const auto chosen = AskSaveFor(extension, "Export graphics", png ? kPngFilter : kBmpFilter, name);
    if (!chosen)
        return;
    const std::string path = WithDefaultExtension(*chosen, png ? "png" : "BMP");
    const std::vector<std::uint32_t> palette = G->Palette->Rgb();
    const bool written =
        png ? (picture ? ExportPicturePng(*picture, path, palette) : ExportChunkPng(*chunk, path, palette))
            : (picture ? ExportPictureBmp(*picture, path, palette) : ExportChunkBmp(*chunk, path, palette));
    if (!written)
        platform::ShowMessage("Cannot create file \"" + path + "\".", "Error", platform::MsgIcon::Error);
}

void GraphicsPage::BtImportBmpClick() {
    const bool images = ActiveTab() == Tab::Images;
    // With no current item there is nothing to import into, so no file dialog is opened.
    if (images ? !Manager->Vga.CurrentPicture()
               : !Manager->Vswap.CurrentChunk(ActiveTab() == Tab::Walls ? kChunkWall : kChunkSprite))
        return;
    const auto path = AskOpenFor("bmp", "Import graphics", kImageFilter);
    if (path)
        ImportFile(*path);
}

// The tab is read once, so the item imported into and the tab redrawn afterwards belong together.
// False covers a cancelled import as well as a failed one.
bool GraphicsPage::ImportFile(const std::string& path) {
    const Tab tab = ActiveTab();
    const ImageTarget target = tab == Tab::Images  ? ImageTarget::Picture
                               : tab == Tab::Walls ? ImageTarget::Wall
                                                   : ImageTarget::Sprite;
    if (!ImportImageFile(window(), path, target))
        return false;
    ShowTab(tab);
    return true;
}

void GraphicsPage::BitBtn4Click() {
    // The warning depends on the file that would grow: pictures belong to VGAGRAPH, walls and
    // sprites to VSWAP. Declining it leaves everything unchanged.
    if (!AskExpertWarning(ActiveTab() == Tab::Images ? TMegaWarning::File::Vgagraph : TMegaWarning::File::Vswap))
        return;
    switch (ActiveTab()) {
    case Tab::Images:
        // Unlike the walls and sprites below, the page is redrawn only if a picture was added.
        // Each case shows its whole page, not just the current item, so that the scroll bar takes
        // its limit and position from G again.
        if (Manager->Vga.AddNewImage())
            ShowImagesPage();
        break;
    case Tab::Walls:
        Manager->Vswap.AddNewWall(UpDown1->value());
        ShowWallPage();
        break;
    case Tab::Sprites:
        Manager->Vswap.AddNewSprite();
        ShowSpritesPage();
        break;
    }
}
