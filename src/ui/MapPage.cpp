// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MapPage.h"
#include "ui/ViewExport.h"
#include "platform/Texts.h"

#include "ui/DataControls.h"

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolTip>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/CodePictures.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapActions.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/MapRenderer.h"
#include "mapeditor/Symbols.h"
#include "mapeditor/TypesManager.h"
#include "mapeditor/Undo.h"
#include "ui/ClipboardDialog.h"
#include "mapeditor/RouteTint.h"
#include "ui/LevelCheckPanel.h"
#include "ui/LevelTotalsBox.h"
#include "ui/LevelExporter.h"
#include "ui/PickPictures.h"
#include "ui/PrintForm.h"
#include "ui/SteadyLabel.h"
#include "ui/TForm1.h"
#include "ui/TGauge.h"
#include "ui/TGetPsyched.h"

// Runs the map page: the tool bar, the scrolling map view and the side panel with readouts, view
// switches, statistics and checks. TMapView turns mouse events into unzoomed map pixels and emits
// them; TMapPage converts these to cells, passes them to MapEditor and then refreshes the
// readouts. Pictures come the other way, through the Present callback the page installs in
// DirectXManager. Edit mode, tool and view switches live in the shared G, where setting RedrawMap
// asks for a new render. The destructor takes back the callbacks that point at the page or its
// wait window.
TMapPage* MapPage = nullptr;

namespace {

constexpr int kPreviewWidth = 97;
constexpr int kPreviewHeight = 14;

// One tool bar button. The hint holds two texts parted by a bar: the short one becomes the tool
// tip, the long one the status tip.
struct ButtonRow {
    const char* name;
    const char* caption;
    const char* hint;
};

// The order is the edit mode: AnyMapTbClick stores the index plus one in G->EditMode and uses the
// index itself as the pick page.
constexpr ButtonRow kModeButtons[3] = {
    {"EditMapBtn", QT_TRANSLATE_NOOP("Quorvik", "Map"), QT_TRANSLATE_NOOP("Quorvik", "Edit map|Edit map")},
    {"EditObjectsBtn", QT_TRANSLATE_NOOP("Quorvik", "Objects"),
     QT_TRANSLATE_NOOP("Quorvik", "Edit objects|Edit objects")},
    {"EditFloorBtn", QT_TRANSLATE_NOOP("Quorvik", "Floor"), QT_TRANSLATE_NOOP("Quorvik", "Edit floor|Edit floor")},
};

// The order is the tool number less one, for G->Tool and ToolCursor: "Fill" at index 2 is tool 3.
constexpr ButtonRow kToolButtons[4] = {
    {"PaintBtn", QT_TRANSLATE_NOOP("Quorvik", "Paint"), QT_TRANSLATE_NOOP("Quorvik", "Paint|Paint")},
    {"DropperBtn", QT_TRANSLATE_NOOP("Quorvik", "Dropper"),
     QT_TRANSLATE_NOOP("Quorvik",
                       "Dropper|Click on any position to set the mousebutton to the clicked color (works with left and "
                       "right "
                       "mousebutton)")},
    {"FillBtn", QT_TRANSLATE_NOOP("Quorvik", "Fill"),
     QT_TRANSLATE_NOOP("Quorvik", "Fill|Fill room (most useful for floor commands)")},
    {"SelectBtn", QT_TRANSLATE_NOOP("Quorvik", "Select"),
     QT_TRANSLATE_NOOP("Quorvik", "Select|Select an area for cut/paste operation")},
};

// The order has to match kShowNames and the flags array in CheckBoxChanged.
constexpr const char* kShowCaptions[6] = {QT_TRANSLATE_NOOP("Quorvik", "Show static objects"),
                                          QT_TRANSLATE_NOOP("Quorvik", "Show level 1 guards"),
                                          QT_TRANSLATE_NOOP("Quorvik", "Show level 3 guards"),
                                          QT_TRANSLATE_NOOP("Quorvik", "Show level 4 guards"),
                                          QT_TRANSLATE_NOOP("Quorvik", "Show floor"),
                                          QT_TRANSLATE_NOOP("Quorvik", "Show superguards")};
constexpr const char* kShowNames[6] = {"ShowStaticsBox", "ShowGuards1Box", "ShowGuards3Box",
                                       "ShowGuards4Box", "ShowFloorBox",   "ShowSuperBox"};

// The order has to match kCountNames and the values and over arrays in UpdateMapStatistics.
constexpr const char* kCountCaptions[9] = {
    QT_TRANSLATE_NOOP("Quorvik", "Total objects:"),  QT_TRANSLATE_NOOP("Quorvik", "Static objects:"),
    QT_TRANSLATE_NOOP("Quorvik", "Doors:"),          QT_TRANSLATE_NOOP("Quorvik", "Secret doors:"),
    QT_TRANSLATE_NOOP("Quorvik", "Level 1 guards:"), QT_TRANSLATE_NOOP("Quorvik", "Level 3 guards:"),
    QT_TRANSLATE_NOOP("Quorvik", "Level 4 guards:"), QT_TRANSLATE_NOOP("Quorvik", "Superguards:"),
    QT_TRANSLATE_NOOP("Quorvik", "Total guards:")};
constexpr const char* kCountNames[9] = {"TotalObjects", "StaticObjects", "Doors",       "SecretDoors", "Level1Guards",
                                        "Level3Guards", "Level4Guards",  "Superguards", "TotalGuards"};

// The hint is translated whole and split afterwards, so a translation has to keep the bar; without
// it Long returns an empty text.
QString Short(const char* hint) { return Quorvik::tr(hint).section('|', 0, 0); }
QString Long(const char* hint) { return Quorvik::tr(hint).section('|', 1); }

// The cursors of the four tools ("Paint", "Dropper", "Fill", "Select"), drawn once.
QCursor ToolCursor(int tool) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen outline(Qt::black, 1);
    p.setPen(outline);
    // The pixel of the 32 by 32 picture that does the pointing; each case moves it to the tip or
    // centre of its drawing.
    QPoint hot(0, 0);
    switch (tool) {
    case 1:  // a pencil, tip at the bottom left
        p.setBrush(Qt::yellow);
        p.drawPolygon(QPolygon({{1, 30}, {4, 22}, {22, 4}, {27, 9}, {9, 27}}));
        p.drawLine(4, 22, 9, 27);
        hot = {1, 30};
        break;
    case 2:  // a dropper
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({{1, 30}, {3, 24}, {17, 10}, {21, 14}, {7, 28}}));
        p.setBrush(Qt::black);
        p.drawEllipse(QRect(18, 3, 10, 10));
        hot = {1, 30};
        break;
    case 3:  // a bucket pouring from the left
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({{8, 10}, {20, 4}, {28, 18}, {16, 24}}));
        p.setBrush(Qt::blue);
        p.drawRect(QRect(2, 14, 4, 14));
        hot = {3, 29};
        break;
    // Tool 4 and any other number. A white cross lies one pixel beside the black one, so that it
    // can be seen on dark and light cells.
    default:  // a cross
        p.drawLine(15, 2, 15, 28);
        p.drawLine(2, 15, 28, 15);
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(16, 2, 16, 28);
        p.drawLine(2, 16, 28, 16);
        hot = {15, 15};
        break;
    }
    // Painting has to end before the pixmap is handed to the cursor, as the painter is still open
    // on it until then.
    p.end();
    return QCursor(pixmap, hot.x(), hot.y());
}

// Left is 0 and right is 1, the same numbers PaintButtonPreview uses as column; any other button
// is 2.
int MouseButtonOf(Qt::MouseButton b) { return b == Qt::LeftButton ? 0 : b == Qt::RightButton ? 1 : 2; }

// The main window's wait window behind the clipboard's and the lists' progress.
class WaitWindow : public IClipboardWaitWindow, public IListProgress {
public:
    // Opens the window on the first call; while it is visible, further calls change the text and
    // restart the gauge at 0 with the new maximum.
    void Show(const std::string& text, int maximum) override {
        if (!GetPsyched)
            return;
        if (!GetPsyched->isVisible()) {
            GetPsyched->Start(QString::fromStdString(text), maximum);
            return;
        }
        // A later step of the same wait: the window keeps the one it gives the keyboard back to.
        GetPsyched->StaticText1->setText(QString::fromStdString(text));
        GetPsyched->CGauge1->Source().SetRange(maximum, 0);
        GetPsyched->repaint();
    }
    void SetPosition(int position) override {
        if (!GetPsyched)
            return;
        Gauge& gauge = GetPsyched->CGauge1->Source();
        // SetRange takes both values, so the present maximum is passed back in to move the
        // position alone.
        gauge.SetRange(gauge.MaxValue, position);
        GetPsyched->CGauge1->RepaintNow();
    }
    void Advance() override {
        if (GetPsyched)
            GetPsyched->Step();
    }
    void Hide() override {
        if (!GetPsyched)
            return;
        GetPsyched->Finish();
        // The map page's waits always belong to the main window.
        if (Form1 && Form1->isVisible())
            Form1->activateWindow();
    }
};

// One object serves both interfaces. The page's destructor compares against its address, so that
// it removes this window and not one that somebody else installed.
WaitWindow gWaitWindow;

}  // namespace

TMapView::TMapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DDrawPaint"));
    setFixedSize(kMapViewSide, kMapViewSide);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself,
    // including the strips the image does not reach.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported without a pressed button too; the cell readouts and a floating paste
    // depend on that.
    setMouseTracking(true);
    image_ = QImage(kMapViewSide, kMapViewSide, QImage::Format_RGB32);
    image_.fill(Qt::black);
}

bool TMapView::OnMap(int px, int py) { return px >= 0 && py >= 0 && px < kMapViewSide && py < kMapViewSide; }

// Takes over a finished render. The presenting_ mark tells the next paintEvent that this picture
// is fresh; without it each render would cause a paint that asks for another render, without end.
void TMapView::Show(const QImage& image) {
    image_ = image;
    presenting_ = true;
    update();
    emit Presented();
}

// Does not set presenting_, so a tint changed on its own also leads to a fresh render at the next
// paint.
void TMapView::SetTint(const QImage& tint) {
    tint_ = tint;
    update();
}

// Resizes the widget at once but leaves image_ at its old size until the next Show; paintEvent
// blackens the gap meanwhile.
void TMapView::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, 1, kMaxZoom);
    setFixedSize(kMapViewSide * zoom_, kMapViewSide * zoom_);
}

// Handles tool tip requests alone and leaves other events to QWidget. The position is taken back
// to map pixels before CellTip is asked, and an empty text closes a tip that is still open.
bool TMapView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QPoint at = MapPixel(help->pos());
    const QString tip = CellTip && OnMap(at.x(), at.y()) ? CellTip(CellFromPixel(at.x()), CellFromPixel(at.y()))
                                                         : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The tip goes when the pointer leaves the cell.
    const int side = kCellPixels * zoom_;
    // In widget pixels, so the zoom counts: with 14-pixel cells, column 3 spans 42 to 55.
    const QRect cell(side * CellFromPixel(at.x()), side * CellFromPixel(at.y()), side, side);
    QToolTip::showText(help->globalPos(), tip, this, cell);
    return true;
}

void TMapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image_);
    // Over the picture but under the overlay, which is painted last.
    if (!tint_.isNull())
        PaintRouteTint(p, tint_, kCellPixels * zoom_);
    // Until the first render at a new zoom the image is smaller than the view.
    if (image_.width() < width())
        p.fillRect(image_.width(), 0, width() - image_.width(), height(), Qt::black);
    if (image_.height() < height())
        p.fillRect(0, image_.height(), width(), height() - image_.height(), Qt::black);
    if (Overlay)
        Overlay->Paint(p, zoom_);
    // DDrawPaintPaint: an exposed view asks for a fresh render; showing a render does not.
    if (G && !presenting_)
        G->RedrawMap = true;
    // Cleared after each paint, so one Show excuses one paint; a later exposure asks for a render
    // again.
    presenting_ = false;
}

// The overlay gets the event first, and if it takes it, no signal goes out and the editing tools
// do not see the press. Move and release follow the same rule.
void TMapView::mousePressEvent(QMouseEvent* event) {
    if (Overlay && Overlay->Mouse(event->type(), event, zoom_))
        return;
    const QPoint at = MapPixel(event->position().toPoint());
    emit Pressed(MouseButtonOf(event->button()), at.x(), at.y());
}

void TMapView::mouseMoveEvent(QMouseEvent* event) {
    if (Overlay && Overlay->Mouse(event->type(), event, zoom_))
        return;
    const QPoint at = MapPixel(event->position().toPoint());
    emit Moved(at.x(), at.y());
}

void TMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (Overlay && Overlay->Mouse(event->type(), event, zoom_))
        return;
    const QPoint at = MapPixel(event->position().toPoint());
    emit Released(at.x(), at.y());
}

void TMapView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit Left();
}

void TMapView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();  // the scroll area scrolls
        return;
    }
    // Fine wheels and touch pads send small deltas, so the remainder is kept between events: three
    // turns of 40 add up to the 120 of one step. Division rounds toward zero, so -150 gives one
    // step back and leaves -30.
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        emit ZoomWheel(steps, event->position().toPoint());
    event->accept();
}

TMapScroll::TMapScroll(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("PanelDD"));
    setFrameShape(QFrame::NoFrame);
    // The map view sets its own size from the zoom; a resizable widget would be stretched to the
    // scroll area instead.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(kMapViewSide, kMapViewSide);
}

QSize TMapScroll::sizeHint() const { return widget() ? widget()->size() : QSize(kMapViewSide, kMapViewSide); }

// Copies the view's present size as the upper limit, so the scroll area never grows past the map.
// It has to be called again whenever the view's size changes.
void TMapScroll::FitView() {
    if (widget())
        setMaximumSize(widget()->size());
    updateGeometry();
}

TEntryPreview::TEntryPreview(QWidget* parent, const char* name, std::function<void(QImage&)> paint)
    : QWidget(parent), paint_(std::move(paint)) {
    setObjectName(QString::fromLatin1(name));
    setFixedSize(EntryPreviewSize(QSize(kPreviewWidth, kPreviewHeight), 0));
    setAttribute(Qt::WA_OpaquePaintEvent);  // a new cell repaints the box, not what lies behind it
}

// Fills the background first, so a box without an entry stays blank. The paint functions use G and
// ListManager without a test of their own and rely on the one made here.
void TEntryPreview::paintEvent(QPaintEvent*) {
    QImage canvas(size(), QImage::Format_RGB32);
    canvas.fill(palette().color(QPalette::Button));
    if (G && G->ConnectState == 1 && ListManager)
        paint_(canvas);
    QPainter(this).drawImage(0, 0, canvas);
}

TMapPage::TMapPage(TForm1* form) : QWidget(form->ViewEdit), form_(form) {
    MapPage = this;
    setObjectName(QStringLiteral("MapPage"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);

    MapToolBar = new QToolBar(this);
    MapToolBar->setObjectName(QStringLiteral("MapToolBar"));
    MapToolBar->setOrientation(Qt::Vertical);
    MapToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* modes = new QButtonGroup(this);
    auto* tools = new QButtonGroup(this);
    // Makes one checkable button and adds it to its group. Button groups are exclusive by default,
    // so checking one button releases the others of that group.
    auto makeButton = [&](const ButtonRow& r, QButtonGroup* group) {
        auto* b = new QToolButton(MapToolBar);
        b->setObjectName(QString::fromLatin1(r.name));
        b->setText(Quorvik::tr(r.caption));
        b->setToolTip(Short(r.hint));
        b->setStatusTip(Long(r.hint));
        b->setCheckable(true);
        b->setMinimumWidth(58);
        group->addButton(b);
        MapToolBar->addWidget(b);
        // Connected to clicked, not toggled: a button checked from code does not run
        // AnyMapTbClick, so such code has to bring G into line by other means.
        connect(b, &QToolButton::clicked, this, &TMapPage::AnyMapTbClick);
        return b;
    };
    for (int i = 0; i < 3; ++i)
        ModeButtons[static_cast<std::size_t>(i)] = makeButton(kModeButtons[i], modes);
    MapToolBar->addSeparator();
    for (int i = 0; i < 4; ++i)
        ToolButtons[static_cast<std::size_t>(i)] = makeButton(kToolButtons[i], tools);
    // One button of each group starts checked, as AnyMapTbClick reads mode and tool from whichever
    // button is down.
    ModeButtons[0]->setChecked(true);
    ToolButtons[0]->setChecked(true);
    // Hidden in paste mode, the tool bar keeps its room: the map view stays under the pointer.
    QSizePolicy keep = MapToolBar->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    MapToolBar->setSizePolicy(keep);
    row->addWidget(MapToolBar, 0, Qt::AlignTop);

    PanelDD = new TMapScroll(this);
    DDrawPaint = new TMapView(PanelDD);
    PanelDD->setWidget(DDrawPaint);
    PanelDD->FitView();
    // The map view takes the room there is, up to its own size; the rest goes to the right.
    row->addWidget(PanelDD, 100, Qt::AlignTop);
    row->addWidget(CreateSidePanel(), 0, Qt::AlignTop);
    row->addStretch(1);  // a wider window leaves the panel's captions beside their values

    connect(DDrawPaint, &TMapView::Pressed, this, &TMapPage::DDrawPaintMouseDown);
    connect(DDrawPaint, &TMapView::Moved, this, &TMapPage::DDrawPaintMouseMove);
    connect(DDrawPaint, &TMapView::Released, this, &TMapPage::DDrawPaintMouseUp);
    // While a button is held the last cell stays, since a drag may leave the view and come back.
    connect(DDrawPaint, &TMapView::Left, this, [this] {
        if (MapEditor && !MapEditor->MouseDown)
            ClearCursorCell();
    });
    // Dragging past the part in view scrolls the map along.
    connect(DDrawPaint, &TMapView::Moved, this, [this](int px, int py) {
        // The signal carries unzoomed map pixels, while the scroll area works in widget pixels,
        // hence the multiplication.
        const int zoom = DDrawPaint->Zoom();
        if (MapEditor && MapEditor->MouseDown && zoom > 1)
            PanelDD->ensureVisible(px * zoom, py * zoom, kCellPixels * zoom, kCellPixels * zoom);
    });
    // The wheel position is passed in viewport coordinates, as the view itself changes size with
    // the zoom.
    connect(DDrawPaint, &TMapView::ZoomWheel, this, [this](int steps, QPoint at) {
        SetViewMode(DDrawPaint->Zoom() + steps, DirectXManager && DirectXManager->Zoomed().Textured(),
                    DDrawPaint->mapTo(PanelDD->viewport(), at));
    });
    // An empty answer means no tip: TMapView::event then hides whatever is showing. CellText is
    // asked only once the lists are ready.
    DDrawPaint->CellTip = [this](int x, int y) {
        return G && G->ConnectState == 1 && Manager && G->ListsReady ? CellText(x, y, true) : QString();
    };

    auto* pageLayout = new QVBoxLayout(form->ViewEdit);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(this);

    if (ClipboardManager)
        ClipboardManager->WaitWindow = &gWaitWindow;
    // Unlike the clipboard's wait window above, this one is installed only where no other progress
    // display is set.
    if (ListManager && !ListManager->Progress)
        ListManager->Progress = &gWaitWindow;
    // Captures nothing of the page, unlike Present and ChoiceChanged below, which the destructor
    // therefore has to clear.
    form->RenderMap = [] {
        if (DirectXManager)
            DirectXManager->RenderMap();
    };
    if (DirectXManager) {
        // The tint is computed for the same state as the image, and both go out in one paint. Show
        // comes last and marks that paint as a fresh render, so the update from SetTint does not
        // ask for another.
        DirectXManager->Present = [this](const QImage& image) {
            DDrawPaint->SetTint(TotalsBox->Tint());
            DDrawPaint->Show(image);
        };
        DirectXManager->ChoiceChanged = [this](int, int) { RepaintPreviews(); };
    }
    connect(form->ViewControl, &QTabWidget::currentChanged, this, [this] {
        if (form_->ViewControl->currentWidget() == form_->ViewEdit)
            ViewEditShow();
    });
    BindActions();
    BindViewActions();
    // Escape drops a floating paste, as the right button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), form), &QShortcut::activated, this, [] {
        if (MapEditor && G && G->PasteMode())
            MapEditor->CancelPaste();
    });
    // Comes last because it needs the buttons, previews and map view: it carries the buttons'
    // first state over to G and sets the cursor.
    AnyMapTbClick();
}

TMapPage::~TMapPage() {
    // Both callbacks hold this page's address and would be called on a destroyed object if they
    // stayed.
    if (DirectXManager) {
        DirectXManager->Present = nullptr;
        DirectXManager->ChoiceChanged = nullptr;
    }
    if (ClipboardManager && ClipboardManager->WaitWindow == &gWaitWindow)
        ClipboardManager->WaitWindow = nullptr;
    if (ListManager && ListManager->Progress == &gWaitWindow)
        ListManager->Progress = nullptr;
    if (MapPage == this)
        MapPage = nullptr;
}

// Builds the panel from top to bottom: cell readouts, view switches, statistics, game totals and
// level check. It runs after DDrawPaint is made and before Present is installed, which needs the
// TotalsBox created here.
QWidget* TMapPage::CreateSidePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelInfo"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto* cell = new QGroupBox(Quorvik::tr("Cell"), panel);
    auto* grid = new QGridLayout(cell);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    // Fixed sizes: a move of the pointer repaints these two alone.
    XPos = new TSteadyLabel({QStringLiteral("00")}, cell);
    XPos->setObjectName(QStringLiteral("XPos"));
    YPos = new TSteadyLabel({QStringLiteral("00")}, cell);
    YPos->setObjectName(QStringLiteral("YPos"));
    auto* xy = new QHBoxLayout;
    xy->setSpacing(4);
    xy->addWidget(new QLabel(QStringLiteral("X:"), cell));
    xy->addWidget(XPos);
    xy->addSpacing(12);
    xy->addWidget(new QLabel(QStringLiteral("Y:"), cell));
    xy->addWidget(YPos);
    xy->addStretch();
    grid->addLayout(xy, 0, 0, 1, 2);
    // A negative lastCellX_ means the pointer is on no cell, and the box is then left blank. The
    // lambdas read G when painting, so an update() is enough to show a new cell.
    WallPrev = new TEntryPreview(cell, "WallPrev", [this](QImage& c) {
        if (lastCellX_ >= 0)
            PaintToThat(c, ListManager->FastItem(G->CursorMapCode, 1));
    });
    ObjectPrev = new TEntryPreview(cell, "ObjectPrev", [this](QImage& c) {
        if (lastCellX_ >= 0)
            PaintToThat(c, ListManager->FastItem(G->CursorObjectCode, 2));
    });
    LeftPrev = new TEntryPreview(cell, "LeftPrev", [this](QImage& c) { PaintButtonPreview(c, 0); });
    RightPrev = new TEntryPreview(cell, "RightPrev", [this](QImage& c) { PaintButtonPreview(c, 1); });
    const std::pair<const char*, TEntryPreview*> previews[4] = {{QT_TRANSLATE_NOOP("Quorvik", "Wall/Floor:"), WallPrev},
                                                                {QT_TRANSLATE_NOOP("Quorvik", "Object:"), ObjectPrev},
                                                                {QT_TRANSLATE_NOOP("Quorvik", "Left btn.:"), LeftPrev},
                                                                {QT_TRANSLATE_NOOP("Quorvik", "Right btn.:"),
                                                                 RightPrev}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(Quorvik::tr(previews[i].first), cell), i + 1, 0);
        grid->addWidget(previews[i].second, i + 1, 1);
    }
    grid->setColumnStretch(2, 1);  // the captions stay beside their values
    column->addWidget(cell);

    auto* view = new QGroupBox(Quorvik::tr("View"), panel);
    auto* boxes = new QVBoxLayout(view);
    boxes->setContentsMargins(4, 2, 4, 2);
    boxes->setSpacing(0);
    for (int i = 0; i < 6; ++i) {
        auto* box = new QCheckBox(Quorvik::tr(kShowCaptions[i]), view);
        box->setObjectName(QString::fromLatin1(kShowNames[i]));
        // Checked before the connection is made: CheckBoxChanged reads all six boxes, and during
        // this loop the later ones do not exist yet.
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &TMapPage::CheckBoxChanged);
        ShowBoxes[static_cast<std::size_t>(i)] = box;
        boxes->addWidget(box);
    }
    column->addWidget(view);

    auto* stats = new QGroupBox(Quorvik::tr("Statistics"), panel);
    auto* table = new QGridLayout(stats);
    table->setContentsMargins(4, 2, 4, 2);
    table->setVerticalSpacing(0);
    table->addWidget(new QLabel(Quorvik::tr("Level:"), stats), 0, 0);
    LevelName = new QLabel(stats);
    LevelName->setObjectName(QStringLiteral("LevelName"));
    table->addWidget(LevelName, 0, 1);
    for (int i = 0; i < 9; ++i) {
        table->addWidget(new QLabel(Quorvik::tr(kCountCaptions[i]), stats), i + 1, 0);
        auto* value = new QLabel(QStringLiteral("0"), stats);
        value->setObjectName(QString::fromLatin1(kCountNames[i]));
        table->addWidget(value, i + 1, 1);
        Counts[static_cast<std::size_t>(i)] = value;
    }
    table->setColumnStretch(2, 1);
    column->addWidget(stats);
    TotalsBox = new TLevelTotalsBox(panel);
    // Puts the new tint on the view at once instead of waiting for the next render to fetch it.
    connect(TotalsBox, &TLevelTotalsBox::TintToggled, this, [this] { DDrawPaint->SetTint(TotalsBox->Tint()); });
    column->addWidget(TotalsBox);
    CheckPanel = new TLevelCheckPanel(panel);
    connect(CheckPanel, &TLevelCheckPanel::CellChosen, this, &TMapPage::ShowCell);
    column->addWidget(CheckPanel, 1);
    column->addStretch();
    // Never narrower than its contents, however large the map view.
    panel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    return panel;
}

// Draws the entry picked for one mouse button in the current edit mode, going from list position
// to code and from code to list entry. The row is the mode less one and the column the button:
// mode 2 with button 1 reads ObjectRight.
void TMapPage::PaintButtonPreview(QImage& canvas, int button) const {
    const int mode = G->EditMode;
    const int positions[3][2] = {{G->WallLeft, G->WallRight},
                                 {G->ObjectLeft, G->ObjectRight},
                                 {G->FloorLeft, G->FloorRight}};
    // Has to come before the table is indexed, as a mode outside 1 to 3 would read past its rows.
    if (mode < 1 || mode > 3)
        return;
    const int position = positions[mode - 1][button];
    const EListItem* item = ListManager->FastItem(ListManager->CodeAt(position, mode), mode);
    // The entry may be null, so its code is read only after that test; without pictures or an
    // entry a null image is passed on.
    const QImage picture = buttonPictures_ && item ? CodePicture(mode, item->code, kPickPictureSide) : QImage();
    PaintPickPreview(canvas, item, picture, buttonPictures_);
}

void TMapPage::SetButtonPictures(bool on) {
    if (on == buttonPictures_)
        return;
    // The flag is set first because FitPreviews reads it to choose the size of the two button
    // boxes.
    buttonPictures_ = on;
    FitPreviews();
    LeftPrev->update();
    RightPrev->update();
}

// Sizes the four previews by the longest description in the three lists. It measures each entry of
// each mode, so it runs when the page is shown or the pictures are switched, not on pointer moves.
// Before the lists are ready it leaves the sizes alone.
void TMapPage::FitPreviews() {
    if (!ListManager || !G->ListsReady)
        return;
    const QFontMetrics metrics{QFont()};  // the font the previews are painted in
    int widest = 0;
    for (int mode = 1; mode <= 3; ++mode)
        for (int code = 0; code < kFastListSize; ++code)
            if (const EListItem* item = ListManager->FastItem(code, mode))
                widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(item->description)));
    const QSize size = EntryPreviewSize(QSize(kPreviewWidth, kPreviewHeight), widest);
    WallPrev->setFixedSize(size);
    ObjectPrev->setFixedSize(size);
    // Fixed, so a new pick repaints the readout alone.
    const QSize buttons = buttonPictures_
                              ? QSize(size.width() + kPickSymbolLeft, std::max(size.height(), kPickPictureSide + 2))
                              : size;
    LeftPrev->setFixedSize(buttons);
    RightPrev->setFixedSize(buttons);
}

void TMapPage::RepaintPreviews() {
    for (QWidget* w : {static_cast<QWidget*>(WallPrev), static_cast<QWidget*>(ObjectPrev),
                       static_cast<QWidget*>(LeftPrev), static_cast<QWidget*>(RightPrev)})
        w->update();
}

// Makes (x, y) the current cell and updates its readouts. G and MapEditor are used untested, so
// callers check for a connected game first.
void TMapPage::ShowCursorCell(int x, int y) {
    lastCellX_ = x;
    lastCellY_ = y;
    // The codes are stored before the update() calls below, since the two previews look them up in
    // G when they paint.
    G->CursorMapCode = MapEditor->GetMapCode(x, y);
    G->CursorObjectCode = static_cast<int>(MapEditor->GetObjectCode(x, y));
    XPos->setText(QString::number(x));
    YPos->setText(QString::number(y));
    WallPrev->update();
    ObjectPrev->update();
    if (G->ListsReady) {
        // Kept so that ClearCursorCell can tell this message from one that something else has put
        // in the status bar since.
        cellStatus_ = CellText(x, y, false);
        form_->StatusBar1->showMessage(cellStatus_);
    }
}

// Uses -1 as the mark for no cell. It matches no real cell, so the next move over the map counts
// as a new one.
void TMapPage::ClearCursorCell() {
    lastCellX_ = lastCellY_ = -1;
    XPos->clear();
    YPos->clear();
    WallPrev->update();
    ObjectPrev->update();
    // Removes the message only while it is still the one ShowCursorCell set; a newer text from
    // elsewhere stays.
    if (!cellStatus_.isEmpty() && form_->StatusBar1->currentMessage() == cellStatus_)
        form_->StatusBar1->clearMessage();
    cellStatus_.clear();
}

// Finds the cell from the real pointer position, for changes that come without a mouse event, such
// as undo or another level. The codes under a resting pointer would otherwise stay as they were
// before.
void TMapPage::ShowPointerCell() {
    if (!G || G->ConnectState != 1 || !Manager || !DDrawPaint->isVisible())
        return ClearCursorCell();
    const QPoint at = DDrawPaint->mapFromGlobal(QCursor::pos());
    // Both tests are needed: when zoomed, the view reaches beyond the viewport, so a point inside
    // the view may lie over a part that is scrolled out of sight.
    if (!DDrawPaint->rect().contains(at) ||
        !PanelDD->viewport()->rect().contains(PanelDD->viewport()->mapFromGlobal(QCursor::pos())))
        return ClearCursorCell();
    const QPoint pixel = DDrawPaint->MapPixel(at);
    ShowCursorCell(CellFromPixel(pixel.x()), CellFromPixel(pixel.y()));
}

// Brings statistics, level check and readouts up to date after an edit. The check runs again only
// while its panel is visible.
void TMapPage::AfterMapChange() {
    UpdateMapStatistics();
    if (CheckPanel->isVisible())
        CheckPanel->Refresh();
    ShowPointerCell();
}

void TMapPage::DDrawPaintMouseDown(int button, int px, int py) {
    if (!G || G->ConnectState != 1 || !Manager)
        return;
    const int x = CellFromPixel(px), y = CellFromPixel(py);
    // A press with no move before it still places the floating piece at the pointer's cell.
    if (G->PasteMode() && (x != lastCellX_ || y != lastCellY_))
        MapEditor->MapMouseMove(x, y);
    // Shown before the tool acts, so the readouts first give the cell's old codes; the release
    // shows the new ones.
    ShowCursorCell(x, y);
    MapEditor->MapMouseDown(button, x, y);
}

void TMapPage::DDrawPaintMouseMove(int px, int py) {
    if (!G || G->ConnectState != 1 || !Manager)
        return;
    const int x = CellFromPixel(px), y = CellFromPixel(py);
    // Several pixel moves fall within one cell, and only the first of them reaches the editor.
    if (x == lastCellX_ && y == lastCellY_)
        return;
    // The editor goes first, so the codes read by ShowCursorCell include what a drag has just
    // painted.
    MapEditor->MapMouseMove(x, y);
    ShowCursorCell(x, y);
}

void TMapPage::DDrawPaintMouseUp(int px, int py) {
    if (!G || !Manager)
        return;
    // Called even if the game is no longer connected, so that a press already begun gets its
    // release; just the readouts below depend on the connection.
    MapEditor->MapMouseUp();
    UpdateMapStatistics();
    if (CheckPanel->isVisible())
        CheckPanel->Refresh();
    if (G->ConnectState == 1 && TMapView::OnMap(px, py))
        ShowCursorCell(CellFromPixel(px), CellFromPixel(py));  // the codes the tool left there
    else
        ClearCursorCell();
}

// Carries the checked buttons over to G and follows with pick page, cursor and previews. In paste
// mode it does nothing, so G keeps mode and tool until PasteModeChanged calls it again at the end.
void TMapPage::AnyMapTbClick() {
    if (!G || G->PasteMode())
        return;
    for (int i = 0; i < 3; ++i)
        if (ModeButtons[static_cast<std::size_t>(i)]->isChecked()) {
            // Modes count from 1 and pages from 0: the middle button gives EditMode 2 and page 1.
            G->EditMode = i + 1;
            form_->MainPage->setCurrentIndex(i);  // the pick page of the mode
        }
    for (int i = 0; i < 4; ++i)
        if (ToolButtons[static_cast<std::size_t>(i)]->isChecked())
            G->Tool = i + 1;
    DDrawPaint->setCursor(ToolCursor(G->Tool));
    LeftPrev->update();
    RightPrev->update();
    G->RedrawMap = true;
}

void TMapPage::CheckBoxChanged() {
    // Same order as kShowCaptions, so the box at index 4 switches ShowFloor.
    bool* flags[6] = {&G->ShowStatics,      &G->ShowGuardsLevel1, &G->ShowGuardsLevel3,
                      &G->ShowGuardsLevel4, &G->ShowFloor,        &G->ShowSuperGuards};
    for (int i = 0; i < 6; ++i)
        *flags[i] = ShowBoxes[static_cast<std::size_t>(i)]->isChecked();
    // The flags are stored without a game as well and take effect later; only the redraw needs a
    // connected one.
    if (G->ConnectState == 1 && Manager)
        MapEditor->RequestFullRedraw();
}

// Prepares the page each time its tab is shown. The lists come first, because the preview sizes
// and the cell text depend on them.
void TMapPage::ViewEditShow() {
    if (!G || G->ConnectState != 1)
        return;
    if (!G->ListsReady) {
        // Setting an index that is already current emits no change signal, so on page 0 the
        // handler has to be called directly.
        if (form_->MainPage->currentIndex() != 0)
            form_->MainPage->setCurrentIndex(0);  // its change handler prepares the page
        else
            form_->ChangeMainPage();
        form_->UpdateActionStates();
    }
    G->CursorMapCode = 0;
    G->CursorObjectCode = 0;
    FitPreviews();
    AfterMapChange();
    AnyMapTbClick();
}

// Moves the button alone: setChecked does not emit clicked, so AnyMapTbClick does not run and
// G->EditMode keeps its value. Numbers outside 1 to 3 are ignored.
void TMapPage::SelectEditMode(int mode) {
    if (mode >= 1 && mode <= 3)
        ModeButtons[static_cast<std::size_t>(mode - 1)]->setChecked(true);
}

// Recounts the level and rewrites name, game totals and the nine counts. Counts that have reached
// a limit turn red: 63 doors still show in the normal colour, 64 in red.
void TMapPage::UpdateMapStatistics() {
    if (!Manager || !Manager->Levels.Maps)
        return;
    const LevelStatistics s = MapEditor->GetLevelStatistics();
    TotalsBox->Refresh();
    const std::string name = s.Absent ? kAbsentLevelName : s.Name;
    // The length is passed along because the name is taken as Latin-1 bytes and not as a
    // null-terminated text.
    LevelName->setText(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    const int values[9] = {s.TotalObjects, s.StaticObjects, s.Doors,       s.SecretDoors, s.Level1Guards,
                           s.Level3Guards, s.Level4Guards,  s.Superguards, s.TotalGuards};
    // The game's limits: static objects, doors and guards.
    const bool over[9] = {false, s.StaticObjects >= 400, s.Doors >= 64, false, false, false, false,
                          false, s.TotalGuards >= 150};
    for (int i = 0; i < 9; ++i) {
        QLabel* label = Counts[static_cast<std::size_t>(i)];
        label->setText(QString::number(values[i]));
        QPalette pal = label->palette();
        // The normal colour is set as well, since a label that was red would otherwise stay red
        // after objects are removed.
        pal.setColor(QPalette::WindowText, over[i] ? QColor(Qt::red) : palette().color(QPalette::WindowText));
        label->setPalette(pal);
    }
}

void TMapPage::PasteModeChanged(bool on) {
    MapToolBar->setVisible(!on);
    if (on) {
        // The page has to be in front before the cursor is placed, as the position is worked out
        // from the map view on screen.
        form_->ViewControl->setCurrentWidget(form_->ViewEdit);
        PlaceCursorOnMap();
    } else {
        // Mode, tool and cursor come back from the buttons, which kept their state while the tool
        // bar was hidden.
        AnyMapTbClick();
    }
}

void TMapPage::PlaceCursorOnMap() {
    DDrawPaint->setCursor(Qt::PointingHandCursor);
    // The top-left corner of the part of the map in view, and the floating piece under it.
    const int side = kCellPixels * DDrawPaint->Zoom();
    // Rounded up to the first column that is wholly in view: with 14-pixel cells and a scroll of
    // 20, (20 + 13) / 14 gives column 2, which starts at pixel 28.
    const int x = (PanelDD->horizontalScrollBar()->value() + side - 1) / side;
    const int y = (PanelDD->verticalScrollBar()->value() + side - 1) / side;
    QCursor::setPos(DDrawPaint->mapToGlobal(QPoint(side * x, side * y)));
    if ((x != 0 || y != 0) && MapEditor)
        MapEditor->MapMouseMove(x, y);
    // Forgets the last cell, as DDrawPaintMouseMove would otherwise drop a move that stays in the
    // same one.
    lastCellX_ = lastCellY_ = -1;
}

// Beyond what an edit needs, a change of level also affects which actions are enabled and calls
// for a redraw of the whole map.
void TMapPage::AfterLevelChange() {
    AfterMapChange();
    form_->UpdateActionStates();
    MapEditor->RequestFullRedraw();
}

void TMapPage::BindActions() {
    // Ties a named action of the form to a function that runs only with a connected game, so the
    // entries below need no test of their own. The function is captured by copy, because the
    // parameter is gone by the time the action is triggered.
    auto on = [this](const char* name, const std::function<void()>& run) {
        connect(form_->Action(QString::fromLatin1(name)), &QAction::triggered, this, [run] {
            if (G && G->ConnectState == 1 && Manager)
                run();
        });
    };
    on("PriorLevel", [this] {
        PriorLevelExecute();
        AfterLevelChange();
    });
    on("NextLevel", [this] {
        NextLevelExecute();
        AfterLevelChange();
    });
    // Cut, Delete, Undo, Redo and AutoInsert work without a mouse release, which is where the
    // statistics are otherwise refreshed, so they call AfterMapChange themselves.
    on("Cut", [this] {
        CutExecute();
        AfterMapChange();
    });
    on("Copy", [] { CopyExecute(); });
    on("Paste", [] { ClipboardManager->PasteLast(); });
    on("Delete", [this] {
        DeleteExecute();
        AfterMapChange();
    });
    on("Undo", [this] {
        UndoManager->Undo();
        AfterMapChange();
    });
    on("Redo", [this] {
        UndoManager->Redo();
        AfterMapChange();
    });
    on("ClpMan", [] { ClipboardF->exec(); });
    on("Level_import", [] { LevelImportClicked(); });
    on("Level_export", [] { LevelExportClicked(); });
    on("SaveBMP", [] { SaveBMPExecute(); });
    on("SavePNG", [this] { SaveViewPng(DDrawPaint->Shown()); });
    on("PrintMap", [] { PrintMapExecute(); });
    on("CheckLevel", [this] { CheckPanel->Run(); });
    on("AutoInsert", [this] {
        AutoInsertExecute();
        AfterMapChange();
    });
}
