// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PickPages.h"
#include "platform/Texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/CodePictures.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/Symbols.h"
#include "ui/DataControls.h"
#include "ui/PickPictures.h"
#include "ui/TGetPsyched.h"

namespace {

// Builds the three pick pages and keeps their lists, mouse button previews and the game's current
// choices in step. The list manager hands finished lists to Fill, which creates the items; a mouse
// press goes through MouseDown to PickForButton, which writes the list position into G, and the
// preview's next paint reads it back through PaintChoice. Modes 1, 2 and 3 stand for walls,
// objects and floor throughout. The flag pictures_ decides icon size, preview size and painting
// alike, so it changes only in SetPicturesShown, which refreshes them together.
constexpr int kPreviewWidth = 169;
constexpr int kPreviewHeight = 14;
constexpr int kImageSize = 14;
// Item data: the 14 by 14 symbol and the code.
constexpr int kSymbolRole = Qt::UserRole;
constexpr int kCodeRole = Qt::UserRole + 1;

// A list image as it is, selected or not.
QIcon SymbolIcon(const QImage& image) {
    const QPixmap pixmap = QPixmap::fromImage(image);
    QIcon icon;
    // Given for Selected and Active as well, since Qt would otherwise let the style derive the
    // selected picture, usually tinting the symbol.
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
    icon.addPixmap(pixmap, QIcon::Active);
    return icon;
}

// Draws a thin frame just outside each list image, so that symbols with a white or light rim
// keep their shape on the list's background; the image itself is drawn as it is.
class SymbolFrameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        if (opt.icon.isNull())
            return;
        const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        QRect image = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, opt.widget);
        // Wide decorations hold picture and symbol, and only the symbol is framed: in a 46 by 28
        // icon it starts 32 to the right and (28 - 14) / 2 = 7 down.
        if (opt.decorationSize.width() > kImageSize)  // the picture comes first
            image = QRect(image.left() + kPickSymbolLeft, image.top() + (image.height() - kImageSize) / 2, kImageSize,
                          kImageSize);
        painter->save();
        painter->setPen(QColor(0x80, 0x80, 0x80));
        // A one-pixel outline reaches one pixel past the rectangle's width and height. For an
        // image on pixels 10 to 23 the rectangle starts at 9 with size 15, so the lines fall on 9
        // and 24, clear of the image.
        painter->drawRect(image.adjusted(-1, -1, 0, 0));
        painter->restore();
    }
};

}  // namespace

TPickListView::TPickListView(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(kImageSize, kImageSize));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setSpacing(1);
    // The view does not take ownership of a delegate; the parent given here deletes it.
    setItemDelegate(new SymbolFrameDelegate(this));
}

void TPickListView::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    if (QListWidgetItem* hit = itemAt(event->position().toPoint())) {
        setCurrentItem(hit);
    } else {
        clearSelection();
    }
    // Sent last, because the handlers end in PickForButton, which reads the selection settled just
    // above. After a press on empty space they find none and leave the choice as it was.
    emit MouseDown(event->button());
}

TPickPages::TPickPages(QTabWidget* mainPage, QObject* parent) : QObject(parent) {
    // Looked up by object name, so the tabs must exist and bear these names before this object is
    // made.
    Map = mainPage->findChild<QWidget*>(QStringLiteral("Map"));
    Object = mainPage->findChild<QWidget*>(QStringLiteral("Object"));
    Floor = mainPage->findChild<QWidget*>(QStringLiteral("Floor"));
    BuildPage(Map, WallView, WallLeftPaint, WallRightPaint, WallBar, "Wall", "WallLeftPaint", "WallRightPaint");
    BuildPage(Object, ObjectView, ObjLeftPaint, ObjRightPaint, ObjectBar, "Object", "ObjLeftPaint", "ObjRightPaint");
    BuildPage(Floor, FloorView, FloorLeftPaint, FloorRightPaint, FloorBar, "Floor", "FloorLeftPaint",
              "FloorRightPaint");
    for (int mode = 1; mode <= 3; ++mode) {
        connect(BarOf(mode)->Filter, &QLineEdit::textChanged, this, [this, mode] { ApplyFilter(mode); });
        connect(BarOf(mode)->Pictures, &QCheckBox::toggled, this, &TPickPages::SetPicturesShown);
    }
    // Needs all bars and views built, as it goes through the three modes. pictures_ starts false,
    // so only a stored true rebuilds anything here.
    SetPicturesShown(PickPicturesSetting());

    connect(WallView, &TPickListView::MouseDown, this, &TPickPages::WallViewMouseDown);
    connect(ObjectView, &TPickListView::MouseDown, this, &TPickPages::ObjectViewMouseDown);
    connect(FloorView, &TPickListView::MouseDown, this, &TPickPages::FloorViewMouseDown);
    WallLeftPaint->OnPaint = [this](QImage& c) { WallLeftPaintPaint(c); };
    WallRightPaint->OnPaint = [this](QImage& c) { WallRightPaintPaint(c); };
    ObjLeftPaint->OnPaint = [this](QImage& c) { ObjLeftPaintPaint(c); };
    ObjRightPaint->OnPaint = [this](QImage& c) { ObjRightPaintPaint(c); };
    FloorLeftPaint->OnPaint = [this](QImage& c) { FloorLeftPaintPaint(c); };
    FloorRightPaint->OnPaint = [this](QImage& c) { FloorRightPaintPaint(c); };

    if (ListManager) {
        ListManager->Progress = this;
        ListManager->Views = this;
    }
}

TPickPages::~TPickPages() {
    if (!ListManager)
        return;
    // Cleared only while they still point here, so that a successor installed before this object
    // goes stays in place.
    if (ListManager->Progress == this)
        ListManager->Progress = nullptr;
    if (ListManager->Views == this)
        ListManager->Views = nullptr;
}

// Creates one page's widgets and hands them back through the reference parameters. They belong to
// `page` as its children, which therefore deletes them. The object names of bar and view are built
// from `name`, for example "WallFilter", "WallPictures" and "WallView".
void TPickPages::BuildPage(QWidget* page, TPickListView*& view, TPaintBox*& left, TPaintBox*& right, TPickListBar*& bar,
                           const char* name, const char* leftName, const char* rightName) {
    bar = new TPickListBar(page);
    bar->Filter->setObjectName(QString::fromLatin1(name) + QStringLiteral("Filter"));
    bar->Pictures->setObjectName(QString::fromLatin1(name) + QStringLiteral("Pictures"));
    view = new TPickListView(page);
    view->setObjectName(QString::fromLatin1(name) + QStringLiteral("View"));
    const QSize size = EntryPreviewSize(QSize(kPreviewWidth, kPreviewHeight), 0);
    left = new TPaintBox(page, size.width(), size.height());
    left->setObjectName(QString::fromLatin1(leftName));
    right = new TPaintBox(page, size.width(), size.height());
    right->setObjectName(QString::fromLatin1(rightName));

    auto* buttons = new QGridLayout;
    buttons->addWidget(new QLabel(Quorvik::tr("Left mouse button:"), page), 0, 0);
    buttons->addWidget(left, 0, 1);
    buttons->setColumnMinimumWidth(2, 24);
    buttons->addWidget(new QLabel(Quorvik::tr("Right mouse button:"), page), 0, 3);
    buttons->addWidget(right, 0, 4);
    buttons->setColumnStretch(5, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(bar);
    layout->addWidget(view, 1);
    layout->addLayout(buttons);
}

// Gives null for a mode outside 1 to 3. Fill checks for that, while UpdateIcons, ApplyFilter and
// PickForButton use the result at once and so need a valid mode.
TPickListView* TPickPages::ViewOf(int mode) const {
    switch (mode) {
    case 1: return WallView;
    case 2: return ObjectView;
    case 3: return FloorView;
    default: return nullptr;
    }
}

TPickListBar* TPickPages::BarOf(int mode) const {
    switch (mode) {
    case 1: return WallBar;
    case 2: return ObjectBar;
    case 3: return FloorBar;
    default: return nullptr;
    }
}

int TPickPages::ModeOfPage(const QWidget* page) const {
    // Comes before the comparisons, because a null page would equal a tab pointer that findChild
    // left null.
    if (!page)
        return 0;
    return page == Map ? 1 : page == Object ? 2 : page == Floor ? 3 : 0;
}

// The text arrives untranslated and is translated here. Starts the wait window that Advance then
// steps; closing it is left to PrepareMapPage.
void TPickPages::Show(const std::string& text, int maximum) {
    if (GetPsyched)
        GetPsyched->Start(Quorvik::tr(text.c_str()), maximum);
}

void TPickPages::Advance() {
    if (GetPsyched)
        GetPsyched->Step();
}

void TPickPages::FitPreviews(int mode, const std::vector<EListItem>& items) {
    const QFontMetrics metrics{QFont()};
    int widest = 0;
    for (const EListItem& item : items)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(item.description)));
    QSize size = EntryPreviewSize(QSize(kPreviewWidth, kPreviewHeight), widest);
    // Adds room for the picture: 32 more in width, and a height of at least 28 + 2 = 30.
    if (pictures_)
        size = QSize(size.width() + kPickSymbolLeft, std::max(size.height(), kPickPictureSide + 2));
    const std::pair<TPaintBox*, TPaintBox*> boxes[3] = {{WallLeftPaint, WallRightPaint},
                                                        {ObjLeftPaint, ObjRightPaint},
                                                        {FloorLeftPaint, FloorRightPaint}};
    if (mode >= 1 && mode <= 3)
        for (TPaintBox* box : {boxes[mode - 1].first, boxes[mode - 1].second})
            box->setFixedSize(size);
}

// Item n of the view is entry n of `items`, and that position is what PickForButton stores and
// PaintChoice looks up. Sorting the view or leaving out an entry would make the choices name the
// wrong code.
void TPickPages::Fill(int mode, const std::vector<QImage>& images, const std::vector<EListItem>& items,
                      const std::function<void()>& advance) {
    TPickListView* view = ViewOf(mode);
    if (!view)
        return;
    view->setUpdatesEnabled(false);
    view->clear();
    FitPreviews(mode, items);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* entry = new QListWidgetItem(QString::fromStdString(items[i].description), view);
        entry->setData(kCodeRole, items[i].code);
        entry->setToolTip(Quorvik::tr("Code %1").arg(items[i].code));
        // An entry without an image stays in the list as text only; UpdateIcons passes over it,
        // since its stored symbol is null.
        if (i < images.size()) {
            entry->setData(kSymbolRole, images[i]);
            if (!pictures_)
                entry->setIcon(SymbolIcon(images[i]));
        }
        advance();
    }
    if (pictures_)
        UpdateIcons(mode);
    // Fresh items are all visible, so a filter typed earlier has to be applied again.
    ApplyFilter(mode);
    view->setUpdatesEnabled(true);
    RepaintPreviews(mode);
}

// Rebuilds each icon from the symbol and code stored on the item, so switching pictures needs no
// new Fill.
void TPickPages::UpdateIcons(int mode) {
    TPickListView* view = ViewOf(mode);
    view->setIconSize(pictures_ ? kPickIconSize : QSize(kImageSize, kImageSize));
    for (int i = 0; i < view->count(); ++i) {
        QListWidgetItem* entry = view->item(i);
        const QImage symbol = entry->data(kSymbolRole).value<QImage>();
        if (symbol.isNull())
            continue;
        const QImage picture = pictures_ ? CodePicture(mode, entry->data(kCodeRole).toInt(), kPickPictureSide)
                                         : QImage();
        entry->setIcon(SymbolIcon(PickIconImage(symbol, picture, pictures_)));
    }
}

// Rows are hidden rather than removed, so row numbers stay list positions: with row 0 filtered
// out, picking the next item still stores 1.
void TPickPages::ApplyFilter(int mode) {
    TPickListView* view = ViewOf(mode);
    const QString filter = BarOf(mode)->Filter->text();
    for (int i = 0; i < view->count(); ++i) {
        const QListWidgetItem* entry = view->item(i);
        view->setRowHidden(i, !PickItemMatches(entry->data(kCodeRole).toInt(), entry->text(), filter));
    }
}

void TPickPages::SetPicturesShown(bool on) {
    if (on != PickPicturesSetting())
        SetPickPicturesSetting(on);
    for (int mode = 1; mode <= 3; ++mode) {
        // setChecked would otherwise emit toggled, which is connected to this very method, once
        // for each box that changes.
        const QSignalBlocker quiet(BarOf(mode)->Pictures);
        BarOf(mode)->Pictures->setChecked(on);
    }
    if (on == pictures_)
        return;
    // Set before the loop, because UpdateIcons and FitPreviews read it.
    pictures_ = on;
    for (int mode = 1; mode <= 3; ++mode) {
        UpdateIcons(mode);
        if (ListManager)
            FitPreviews(mode, mode == 1   ? ListManager->WallList()
                              : mode == 2 ? ListManager->ObjectList()
                                          : ListManager->FloorList());
        RepaintPreviews(mode);
    }
    emit PicturesToggled(on);
}

// The entry preview of list position `index` of `mode`, while a game is connected.
void TPickPages::PaintChoice(QImage& canvas, int mode, int index) const {
    if (!G || G->ConnectState != 1 || !ListManager)
        return;
    // `index` is a list position, not a code. A null item gets no picture and is passed on for
    // PaintPickPreview to handle.
    const EListItem* item = ListManager->ItemAt(index, mode);
    const QImage picture = pictures_ && item ? CodePicture(mode, item->code, kPickPictureSide) : QImage();
    PaintPickPreview(canvas, item, picture, pictures_);
}

void TPickPages::PrepareMapPage(const QWidget* page) {
    if (const int mode = ModeOfPage(page); mode != 0 && ListManager) {
        ListManager->UpdateLists();
        if (ClipboardManager)
            ClipboardManager->RenderAll();
        // The window that Show started is closed only here, once the lists and the clipboard
        // pictures are done.
        if (GetPsyched && GetPsyched->isVisible())
            GetPsyched->Finish();
        if (pictures_)
            UpdateIcons(mode);  // the pages may have changed since
        G->EditMode = mode;
        if (EditModeChosen)
            EditModeChosen(mode);
    }
    if (Manager)
        MapEditor->RequestFullRedraw();
}

void TPickPages::RepaintPreviews(int mode) {
    switch (mode) {
    case 1:
        WallLeftPaint->update();
        WallRightPaint->update();
        break;
    case 2:
        ObjLeftPaint->update();
        ObjRightPaint->update();
        break;
    case 3:
        FloorLeftPaint->update();
        FloorRightPaint->update();
        break;
    default: break;
    }
}

void TPickPages::PickForButton(int mode, Qt::MouseButton button) {
    TPickListView* view = ViewOf(mode);
    const QList<QListWidgetItem*> selected = view->selectedItems();
    if (selected.isEmpty() || !G)
        return;
    const int index = view->row(selected.front());
    // Any button but the left sets the right choice, the middle one included.
    const bool left = button == Qt::LeftButton;
    // Row 0 is a filler, so that modes 1 to 3 index the table directly.
    int* choice[4][2] = {{nullptr, nullptr},
                         {&G->WallLeft, &G->WallRight},
                         {&G->ObjectLeft, &G->ObjectRight},
                         {&G->FloorLeft, &G->FloorRight}};
    *choice[mode][left ? 0 : 1] = index;
    TPaintBox* boxes[4][2] = {{nullptr, nullptr},
                              {WallLeftPaint, WallRightPaint},
                              {ObjLeftPaint, ObjRightPaint},
                              {FloorLeftPaint, FloorRightPaint}};
    boxes[mode][left ? 0 : 1]->update();
}

void TPickPages::WallViewMouseDown(Qt::MouseButton button) { PickForButton(1, button); }
void TPickPages::ObjectViewMouseDown(Qt::MouseButton button) { PickForButton(2, button); }
void TPickPages::FloorViewMouseDown(Qt::MouseButton button) { PickForButton(3, button); }

// The 0 only avoids reading through a null G; PaintChoice returns before using it in that case.
void TPickPages::WallLeftPaintPaint(QImage& canvas) { PaintChoice(canvas, 1, G ? G->WallLeft : 0); }
void TPickPages::WallRightPaintPaint(QImage& canvas) { PaintChoice(canvas, 1, G ? G->WallRight : 0); }
void TPickPages::ObjLeftPaintPaint(QImage& canvas) { PaintChoice(canvas, 2, G ? G->ObjectLeft : 0); }
void TPickPages::ObjRightPaintPaint(QImage& canvas) { PaintChoice(canvas, 2, G ? G->ObjectRight : 0); }
void TPickPages::FloorLeftPaintPaint(QImage& canvas) { PaintChoice(canvas, 3, G ? G->FloorLeft : 0); }
void TPickPages::FloorRightPaintPaint(QImage& canvas) { PaintChoice(canvas, 3, G ? G->FloorRight : 0); }
