// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm1.h"
#include "platform/Texts.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>

#include "lifecycle/EManager.h"
#include "lifecycle/GameValues.h"
#include "mapeditor/Session.h"
#include "mapeditor/TypesManager.h"
#include "lifecycle/Threads.h"
#include "mapeditor/MapRenderer.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "ui/ActionTable.h"
#include "mapeditor/ListManager.h"
#include "ui/ESoundMgr.h"
#include "ui/EndPages.h"
#include "ui/FontsPage.h"
#include "ui/DropImports.h"
#include "ui/GraphicsPage.h"
#include "ui/ClipboardDialog.h"
#include "ui/LevelExporter.h"
#include "ui/MapPage.h"
#include "ui/ModTreeMenu.h"
#include "ui/Playtest.h"
#include "ui/LevelTools.h"
#include "ui/PrintForm.h"
#include "ui/EditorSettings.h"
#include "ui/RecentFolders.h"
#include "ui/PickPages.h"
#include "ui/Pictures.h"
#include "ui/MusicPage.h"
#include "ui/SoundPage.h"
#include "ui/SymbolPages.h"
#include "ui/TChunksLister.h"
#include "ui/TForm3.h"
#include "ui/View3DDock.h"
#include "ui/MinimapDock.h"
#include "ui/MapKeyboard.h"
#include "ui/TGetPsyched.h"
#include "ui/THelpViewer.h"
#include "ui/TInfodlg.h"
#include "ui/TLayoutEditor.h"
#include "ui/TMegaWarning.h"
#include "ui/TMultiProgress.h"
#include "ui/TOpenFileForm.h"
#include "ui/TProfModeDlg.h"

// Builds the main window and carries out its commands: connecting a game folder, saving, testing
// and closing down. The constructor creates the actions first, then the widgets that ask for them
// by name, then the core objects, and after those the dialogs and pages. Connecting runs through
// SwitchTo and ends in UpdateTabState, which picks the visible page and refreshes title and action
// states from G. waiting_ holds off closing and map drawing while progress is shown, and shutDown_
// makes sure the core is torn down once.
TForm1* Form1 = nullptr;

namespace {

constexpr const char* kContext = "TForm1::TForm1()";
constexpr int kClientWidth = 814;
constexpr int kClientHeight = 545;

// One tab of MainPage. `name` becomes the page's object name, by which CreateNotebook finds the
// page to fill; `caption` is only marked for translation here and translated when the tab is
// added.
struct TabRow {
    const char* name;
    const char* caption;
    const char* help;  // the help page of the tab
};

// In tab order: CurrentHelpPage uses the current tab index as an index into this table.
constexpr TabRow kMainPageTabs[] = {
    {"Map", QT_TRANSLATE_NOOP("Quorvik", "Walls"), "walls.html"},
    {"Object", QT_TRANSLATE_NOOP("Quorvik", "Objects"), "objects.html"},
    {"Floor", QT_TRANSLATE_NOOP("Quorvik", "Floor"), "floor.html"},
    {"Graphics", QT_TRANSLATE_NOOP("Quorvik", "Graphics"), nullptr},  // the context of its inner tab
    {"Sounds", QT_TRANSLATE_NOOP("Quorvik", "Digitized sound"), "sounds.html"},
    {"Music", QT_TRANSLATE_NOOP("Quorvik", "Music/AdLib sounds"), "music.html"},
    {"Fonts", QT_TRANSLATE_NOOP("Quorvik", "Fonts"), "fonts.html"},
    {"Endscreens", QT_TRANSLATE_NOOP("Quorvik", "Endscreens"), "endscreens.html"},
    {"Endart", QT_TRANSLATE_NOOP("Quorvik", "Endart/ReadThis!"), "endart.html"},
    {"Demos", QT_TRANSLATE_NOOP("Quorvik", "Demos"), "demos.html"},
    {"Advanced", QT_TRANSLATE_NOOP("Quorvik", "Descriptions and symbols"), "descriptions.html"},
    {"Objecttypes", QT_TRANSLATE_NOOP("Quorvik", "Objecttypes"), "objecttypes.html"},
};

// A hint can hold a short and a long text split by a bar: "Save|Saves the game" gives "Save" here
// and "Saves the game" in LongHint. Without a bar both return the whole hint.
QString ShortHint(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }

QString LongHint(const QString& hint) {
    return hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : hint;
}

// The game as the title names it: the recognised game, or a user-defined one.
QString GameName() {
    // With detection off the extension is not looked up, so even a known one is named as
    // user-defined.
    const KnownGame* game = G->AutoDetectGame ? FindKnownGame(G->Extension) : nullptr;
    return game ? Quorvik::tr(game->name) : Quorvik::tr("User-defined game");
}

QWidget* NamedPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// A menu entry whose caption differs from its action's: runs the action, follows its state.
QAction* MenuAlias(QAction* target, const QString& caption, QObject* parent) {
    // The alias belongs to `parent` and copies texts and shortcut once; after that only the
    // enabled state follows the target.
    auto* alias = new QAction(caption, parent);
    alias->setObjectName(target->objectName() + QStringLiteral("_menu"));
    alias->setProperty("runsAction", target->objectName());
    alias->setShortcut(target->shortcut());
    alias->setShortcutContext(Qt::WidgetShortcut);  // shown only; the action owns the key
    alias->setToolTip(target->toolTip());
    alias->setStatusTip(target->statusTip());
    alias->setEnabled(target->isEnabled());
    QObject::connect(alias, &QAction::triggered, target, &QAction::trigger);
    QObject::connect(target, &QAction::changed, alias, [alias, target] { alias->setEnabled(target->isEnabled()); });
    return alias;
}

}  // namespace

// UpdateTabState needs the notebook and the core but runs before CreateForms, which is why
// ChangeMainPage and UpdateActionStates test the pages they use for null.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent), dispatcher_(QAbstractEventDispatcher::instance()) {
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quorvik"));
    CreateActions();
    CreateMenus();
    CreateToolBar();
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(CreateCommandPanel());
    row->addWidget(CreateNotebook(), 1);
    setCentralWidget(central);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);

    if (!CreateGlobals()) {
        platform::ShowMessage(QT_TRANSLATE_NOOP("Quorvik", "Unable to create internal objects"),
                              QT_TRANSLATE_NOOP("Quorvik", "Fatal - Out of memory"), platform::MsgIcon::Error);
        // Ends the process without running destructors or exit handlers, so ~TForm1 does not try
        // to tear down a core that was not fully created.
        std::_Exit(1);
    }
    G->Window = this;
    Host = this;
    CreateManagers(kContext);
    TypesManager->DataMoveEnabled = true;
    UpdateTabState();
    StartThreads(kContext, {Manager->Levels, Manager->Vswap, Manager->Vga, Manager->Audiot});
    CreateUndoManager(kContext);
    OpenObjectTypeTables();
    CreateForms();
    BindActions();
    new TPlaytest(this);
    new TModTreeMenu(this);
    new TLevelTools(this);
    new TMapKeyboard(this, MapPage);  // after the grid, to draw over it
    // A function is passed rather than a page, because the answer depends on the tab shown when it
    // is called.
    InstallHelpKey(this, [this] { return CurrentHelpPage(); });
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The default size comes first and restored geometry replaces it. When nothing is restored,
    // centred_ is false and showEvent centres the window.
    resize(DefaultSize(screen ? screen->availableGeometry().size() : QSize(kClientWidth, kClientHeight)));
    centred_ = RestoreWindowGeometry(this);  // a restored window keeps its place
    CreateRecentFolders();
    new DropImports(this);  // owned by the window
}

// Starts from the layout's size hint, raises it to the minimums below and cuts the result to the
// screen. A hint of 700 by 500, a menu bar 22 high and tabs needing 1000 give 1000 by 567; a
// screen area of 960 by 540 cuts that to 960 by 540.
QSize TForm1::DefaultSize(const QSize& available) const {
    // Every tab of the main page without scrolling, and the map page with its panel uncut.
    const int tabs = findChild<QWidget*>(QStringLiteral("PanelCommands"))->minimumWidth() +
                     MainPage->tabBar()->sizeHint().width() +
                     2 * MainPage->style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth);
    const QSize wanted = sizeHint()
                             .expandedTo(QSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height()))
                             .expandedTo(QSize(tabs, 0));
    return wanted.boundedTo(available);
}

// Works from the outside in: the unconnected page, the map editing page, then the tab of the main
// page. An index outside the table, such as -1 for no current tab, gives the contents page.
QString TForm1::CurrentHelpPage() const {
    if (MainNotebook->currentWidget() != Active)
        return QStringLiteral("mainwindow.html");
    if (ViewControl->currentWidget() == ViewEdit)
        return QStringLiteral("mapediting.html");
    const int tab = MainPage->currentIndex();
    if (tab < 0 || tab >= static_cast<int>(std::size(kMainPageTabs)))
        return HelpPageForContext(HelpContext::Contents);
    if (const char* page = kMainPageTabs[tab].help)
        return QString::fromLatin1(page);
    const auto* graphics = MainPage->findChild<GraphicsPage*>();
    return HelpPageForContext(graphics ? graphics->HelpContextNumber() : HelpContext::Contents);
}

// Tears down the core unless closing already did, then clears the global pointers, because child
// widgets are deleted afterwards by the base class destructors.
TForm1::~TForm1() {
    DestroyCoreOnce();
    OpenFileForm = nullptr;
    MultiProgress = nullptr;
    GetPsyched = nullptr;
    Form3 = nullptr;
    Infodlg = nullptr;
    MegaWarning = nullptr;
    LayoutEditor = nullptr;
    ChunksLister = nullptr;
    HelpViewer = nullptr;
    ProfModeDlg = nullptr;
    ProfModeEdit = nullptr;
    // TypeDialogs points at a member of this window; it is cleared only while it still does, so
    // another object set there stays.
    if (TypeDialogs == &typeDialogs_)
        TypeDialogs = nullptr;
    NewObjectType = nullptr;
    ObjBaseSelect = nullptr;
    Form1 = nullptr;
}

// Turns each table row into an action owned by the window and files it under its object name.
// Menus, toolbar and command panel ask for actions by name, so this must run before them.
void TForm1::CreateActions() {
    for (const ActionRow& row : ActionTable()) {
        auto* action = new QAction(Quorvik::tr(row.caption), this);
        action->setObjectName(QString::fromLatin1(row.name));
        // Tests the first character, so an empty string means no shortcut; the pointer itself must
        // not be null.
        if (*row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut), QKeySequence::PortableText));
        action->setToolTip(ShortHint(Quorvik::tr(row.hint)));
        action->setStatusTip(LongHint(Quorvik::tr(row.hint)));
        action->setIcon(ActionIcon(action->objectName()));
        action->setIconVisibleInMenu(false);
        addAction(action);  // shortcuts work while the menus are closed
        actions_.insert(action->objectName(), action);
    }
}

// An entry becomes one of four things, tested in this order: a separator for the caption "-", the
// exit entry, an alias when it has its own caption, or the shared action itself.
void TForm1::CreateMenus() {
    for (const MenuRow& row : MenuTable()) {
        QMenu* menu = menuBar()->addMenu(Quorvik::tr(row.title));
        menu->setToolTipsVisible(false);
        for (const MenuEntryRow& entry : row.entries) {
            if (entry.caption && QString::fromLatin1(entry.caption) == QLatin1String("-")) {
                menu->addSeparator();
            } else if (QString::fromLatin1(entry.action) == QLatin1String("Exit1")) {
                QAction* exit = menu->addAction(Quorvik::tr(entry.caption), this, &TForm1::Exit1Click);
                exit->setObjectName(QStringLiteral("Exit1"));
                exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
                exit->setStatusTip(Quorvik::tr("Close Quorvik"));
            } else if (QAction* action = Action(QString::fromLatin1(entry.action)); entry.caption) {
                // A QAction has one caption for all the places that show it, so a different
                // caption here needs a separate action.
                menu->addAction(MenuAlias(action, Quorvik::tr(entry.caption), menu));
            } else {
                menu->addAction(action);
            }
        }
    }
}

void TForm1::CreateToolBar() {
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    for (const char* name : ToolBarTable()) {
        if (QString::fromLatin1(name) == QLatin1String("-"))
            ToolBar1->addSeparator();
        else
            ToolBar1->addAction(Action(QString::fromLatin1(name)));
    }
}

// Builds the strip of large buttons on the left. The fixed width of 112 is the 96 pixel minimum of
// a button, margins of 6 on both sides and 4 pixels to spare.
QWidget* TForm1::CreateCommandPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelCommands"));
    panel->setFixedWidth(112);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QuorvikPicture(100, 80));
    layout->addWidget(picture);
    auto* heading = new QLabel(Quorvik::tr("Commands"), panel);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    // Copies icon and hints from the action but does not bind the button to it; clicks are
    // therefore connected in BindActions, and ActionList1Update copies the enabled state for two
    // of the buttons.
    auto speed = [&](const char* name, const char* actionName, const QString& caption) {
        QAction* action = Action(QString::fromLatin1(actionName));
        auto* button = new QToolButton(panel);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(caption);
        button->setIcon(action->icon());
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setToolTip(action->toolTip());
        button->setStatusTip(action->statusTip());
        button->setMinimumSize(96, 60);
        layout->addWidget(button);
        return button;
    };
    SpeedButton_Connect = speed("SpeedButton_Connect", "Connect", Quorvik::tr("Connect"));
    SpeedButton_SaveAll = speed("SpeedButton_SaveAll", "Save_all", Quorvik::tr("Save all"));
    SpeedButton_Dos = speed("SpeedButton_Dos", "Dos", Quorvik::tr("Test"));
    SpeedButton_HelpTopics = speed("SpeedButton_HelpTopics", "HelpTopics", Quorvik::tr("Help"));
    layout->addStretch();
    return panel;
}

// Nests the pages: MainNotebook holds Active and Inactive, Active holds ViewControl, and its first
// tab, ViewMain, holds MainPage. UpdateTabState switches between the outer two.
QWidget* TForm1::CreateNotebook() {
    MainNotebook = new QStackedWidget(this);
    MainNotebook->setObjectName(QStringLiteral("MainNotebook"));

    Active = NamedPage("Active");
    ViewControl = new QTabWidget(Active);
    ViewControl->setObjectName(QStringLiteral("ViewControl"));
    ViewControl->setDocumentMode(true);
    ViewMain = NamedPage("ViewMain");
    ViewEdit = NamedPage("ViewEdit");
    ViewControl->addTab(ViewMain, Quorvik::tr("Quorvik main page"));
    ViewControl->addTab(ViewEdit, Quorvik::tr("Map editing page"));
    MainPage = new QTabWidget(ViewMain);
    MainPage->setObjectName(QStringLiteral("MainPage"));
    // Must run before the page classes below are created, since they find their page by the object
    // name given here. addTab puts the pages under MainPage, where findChild can reach them.
    for (const TabRow& tab : kMainPageTabs)
        MainPage->addTab(NamedPage(tab.name), Quorvik::tr(tab.caption));
    MainPage->setUsesScrollButtons(true);
    new GraphicsPage(MainPage, MainPage->findChild<QWidget*>(QStringLiteral("Graphics")));
    new SoundPage(MainPage, MainPage->findChild<QWidget*>(QStringLiteral("Sounds")));
    new MusicPage(MainPage, MainPage->findChild<QWidget*>(QStringLiteral("Music")));
    new FontsPage(MainPage->findChild<QWidget*>(QStringLiteral("Fonts")));
    new EndscreensPage(MainPage->findChild<QWidget*>(QStringLiteral("Endscreens")));
    new EndartPage(MainPage->findChild<QWidget*>(QStringLiteral("Endart")));
    new DemosPage(MainPage->findChild<QWidget*>(QStringLiteral("Demos")));
    auto* mainLayout = new QVBoxLayout(ViewMain);
    mainLayout->setContentsMargins(2, 2, 2, 2);
    mainLayout->addWidget(MainPage);
    auto* activeLayout = new QVBoxLayout(Active);
    activeLayout->setContentsMargins(0, 0, 0, 0);
    activeLayout->addWidget(ViewControl);

    Inactive = NamedPage("Inactive");
    InactivePanel = new QLabel(Quorvik::tr("Please connect first!"), Inactive);
    InactivePanel->setObjectName(QStringLiteral("Panel1"));
    InactivePanel->setAlignment(Qt::AlignCenter);
    InactivePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont big = InactivePanel->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    InactivePanel->setFont(big);
    auto* inactiveLayout = new QVBoxLayout(Inactive);
    inactiveLayout->addWidget(InactivePanel);

    MainNotebook->addWidget(Active);
    MainNotebook->addWidget(Inactive);
    MainNotebook->setCurrentWidget(Inactive);
    return MainNotebook;
}

// Order matters where one form uses another: ProfModeEdit takes ProfModeDlg as its parent, both
// docks take MapPage, and the closing lines tie PickPages to the map page.
void TForm1::CreateForms() {
    OpenFileForm = new TOpenFileForm(this);
    GetPsyched = new TGetPsyched(this);
    Form3 = new TForm3(this);
    MultiProgress = new TMultiProgress(this);
    Infodlg = new TInfodlg(this);
    MegaWarning = new TMegaWarning(this);
    LayoutEditor = new TLayoutEditor(this);
    ChunksLister = new TChunksLister(this);
    HelpViewer = new THelpViewer(this);
    ProfModeDlg = new TProfModeDlg(this);
    ProfModeEdit = new TProfModeEdit(ProfModeDlg);
    new TClipboardF(this);
    new TLevelExporter(this);
    new TPrintForm(this);
    new TMapPage(this);
    InstallView3DDock(this, MapPage->DDrawPaint, Action("View3D"));
    InstallMinimapDock(this, MapPage);
    NewObjectType = new TNewObjectType(this);
    ObjBaseSelect = new TObjBaseSelect(this);
    TypeDialogs = &typeDialogs_;
    PickPages = new TPickPages(MainPage, this);
    SymbolPages = new TSymbolPages(MainPage, this);
    SymbolPages->ChangeMainPage = [this] { ChangeMainPage(); };
    // Preparing a pick page presses the map page's button of its edit mode.
    PickPages->EditModeChosen = [](int mode) { MapPage->SelectEditMode(mode); };
    connect(PickPages, &TPickPages::PicturesToggled, MapPage, &TMapPage::SetButtonPictures);
    // The signal reports later toggles only, so the present setting is handed over once here.
    MapPage->SetButtonPictures(PickPages->PicturesShown());
}

// Connects actions and speed buttons to the same slots. It runs after CreateForms, since several
// of these slots use the forms.
void TForm1::BindActions() {
    connect(Action("Connect"), &QAction::triggered, this, &TForm1::ConnectClick);
    connect(Action("Save_all"), &QAction::triggered, this, &TForm1::SaveAllClicked);
    connect(Action("Dos"), &QAction::triggered, this, &TForm1::DosExecute);
    connect(Action("HelpTopics"), &QAction::triggered, this, &TForm1::HelpTopicsExecute);
    connect(Action("helponhelp"), &QAction::triggered, this, &TForm1::helponhelpExecute);
    connect(Action("Infobox"), &QAction::triggered, this, &TForm1::InfoboxExecute);
    connect(Action("ProfMode"), &QAction::triggered, this, &TForm1::ProfModeExecute);
    connect(Action("ChunksListerAction"), &QAction::triggered, this, &TForm1::ChunksListerActionExecute);
    connect(SpeedButton_Connect, &QToolButton::clicked, this, &TForm1::ConnectClick);
    connect(SpeedButton_SaveAll, &QToolButton::clicked, this, &TForm1::SaveAllClicked);
    connect(SpeedButton_Dos, &QToolButton::clicked, this, &TForm1::DosExecute);
    connect(SpeedButton_HelpTopics, &QToolButton::clicked, this, &TForm1::HelpTopicsExecute);
    // A change of these two actions, such as UpdateActionStates enabling them, is copied to their
    // buttons; the direct call at the end sets the starting state.
    connect(Action("Save_all"), &QAction::changed, this, &TForm1::ActionList1Update);
    connect(Action("Dos"), &QAction::changed, this, &TForm1::ActionList1Update);
    // Connected only now, so adding the tabs in CreateNotebook did not start any page preparation.
    connect(MainPage, &QTabWidget::currentChanged, this, &TForm1::ChangeMainPage);
    ActionList1Update();
}

// Brings the window in line with G->ConnectState. It runs once during construction and again after
// an attempt to connect, whether or not that succeeded.
void TForm1::UpdateTabState() {
    CreateDirectXManager("TForm1::UpdateTabState()");
    if (!SoundManager)
        CreateSoundManager(ViewEdit, "TForm1::UpdateTabState()");
    if (G->ConnectState == 0) {
        MainNotebook->setCurrentWidget(Inactive);
    } else {
        MainNotebook->setCurrentWidget(Active);
        ViewControl->setCurrentWidget(ViewMain);
        {
            const QSignalBlocker quiet(MainPage);  // the page change runs once, below
            MainPage->setCurrentIndex(0);
        }
        ViewControl->setVisible(true);
        if (ListManager)
            ListManager->Invalidate();
        // Called directly because the signal is blocked above, and MainPage may have been on tab 0
        // already.
        ChangeMainPage();
    }
    UpdateTitle();
    UpdateActionStates();
}

void TForm1::UpdateTitle() {
    if (!G || G->ConnectState != 1 || !Manager) {
        setWindowTitle(QStringLiteral("Quorvik"));
        return;
    }
    // cleanPath drops a trailing slash; without it fileName() of "/games/abc/" would be empty
    // instead of "abc".
    const QString folder = QFileInfo(QDir::cleanPath(QString::fromStdString(Manager->Folder.Directory))).fileName();
    // [*] is where Qt shows the modified mark while windowModified is set, which
    // UpdateActionStates does. All three texts go in through one arg call, so a folder name
    // containing "%2" is not substituted again.
    setWindowTitle(Quorvik::tr("%1[*] \u2014 %2 (%3) \u2014 Quorvik")
                       .arg(folder, GameName(), QString::fromStdString(G->Extension)));
}

// Works out which commands can run from the state in G, the current level and the zoom. Undo and
// Redo are only switched off here; switching them on is left to SetUndoRedoEnabled.
void TForm1::UpdateActionStates() {
    if (!G)
        return;
    Action("Save_all")->setEnabled(G->Changed());
    setWindowModified(G->Changed());
    const bool connected = G->ConnectState == 1;
    const int level = Manager ? Manager->Levels.CurrentLevel : 0;
    const bool lists = connected && G->ListsReady;
    for (const char* name : {"Level_import", "Level_export", "SaveBMP", "SavePNG", "PrintMap"})
        Action(name)->setEnabled(lists);
    for (const char* name : {"AutoInsert", "Dos", "ProfMode", "ChunksListerAction", "CheckLevel", "Playtest",
                             "PlaytestHere", "UnpackTree"})
        Action(name)->setEnabled(connected);
    // The view's zoom and images matter only over a connected game's map.
    const int zoom = MapPage ? MapPage->DDrawPaint->Zoom() : 1;
    for (const char* name : {"TexturedView", "View3D", "Zoom1", "Zoom2", "Zoom3", "Zoom4"})
        Action(name)->setEnabled(connected);
    // Before the map page exists the zoom counts as 1, so ZoomOut is off.
    Action("ZoomIn")->setEnabled(connected && zoom < kMaxZoom);
    Action("ZoomOut")->setEnabled(connected && zoom > 1);
    Action("PriorLevel")->setEnabled(connected && level != 0);
    // Levels count from 0: with 60 levels, level 59 is the last, and 59 < 59 being false switches
    // NextLevel off.
    Action("NextLevel")->setEnabled(connected && level < G->LevelCount - 1);
    for (const char* name : {"Cut", "Copy", "Delete"})
        Action(name)->setEnabled(connected && G->HasSelection());
    for (const char* name : {"Paste", "ClpMan"})
        Action(name)->setEnabled(connected && G->ClipboardFilled() && !G->PasteMode());
    if (!connected) {
        Action("Undo")->setEnabled(false);
        Action("Redo")->setEnabled(false);
    }
    emit ActionStatesUpdated();
}

void TForm1::ActionList1Update() {
    SpeedButton_SaveAll->setEnabled(Action("Save_all")->isEnabled());
    SpeedButton_Dos->setEnabled(Action("Dos")->isEnabled());
}

// On entry just the two paste commands are switched off. On leaving, the full update decides, and
// it reads G->PasteMode(), so that must already be false or Paste and ClpMan stay disabled.
void TForm1::ApplyPasteMode(bool on) {
    if (on) {
        Action("Paste")->setEnabled(false);
        Action("ClpMan")->setEnabled(false);
    } else {
        UpdateActionStates();
    }
    if (MapPage)
        MapPage->PasteModeChanged(on);
}

// The caller's wishes count only while a game is connected, matching UpdateActionStates, which
// switches both off otherwise.
void TForm1::SetUndoRedoEnabled(bool undo, bool redo) {
    const bool connected = G && G->ConnectState == 1;
    Action("Undo")->setEnabled(connected && undo);
    Action("Redo")->setEnabled(connected && redo);
}

// Prepares symbol table and map page for the tab now shown. The early return covers calls made
// before the pages exist and tab changes without a connected game.
void TForm1::ChangeMainPage() {
    if (!G || G->ConnectState != 1 || !TypesManager || !PickPages || !SymbolPages)
        return;
    QWidget* page = MainPage->currentWidget();
    // The object table's record-change handling stays quiet while the page is prepared.
    TypesManager->DataMoveEnabled = false;
    TypesManager->FilterSymbolTable(SymbolPages->SymbolFilterPlane(page));
    PickPages->PrepareMapPage(page);
    TypesManager->DataMoveEnabled = true;
    SymbolPages->PageShown(page);
}

// Here a discard takes effect at once, as the program is about to end; SwitchTo instead holds it
// back until the next game has passed its checks.
bool TForm1::CanCloseForm1() {
    bool discard = false;
    if (!AskToSaveChanges(discard))
        return false;
    if (discard)
        G->SetChanged(false);
    return true;
}

// Returns whether the caller may go on. `discard` only records that the user gave the changes up
// and leaves G->Changed() as it is, so the caller decides when to drop them. Without changes
// nothing is asked; an answer other than Yes or No stops the caller.
bool TForm1::AskToSaveChanges(bool& discard) {
    discard = false;
    if (!G || !G->Changed())
        return true;
    switch (platform::ShowMessage(QT_TRANSLATE_NOOP("Quorvik", "Save any changes?"),
                                  QT_TRANSLATE_NOOP("Quorvik", "Project changed"), platform::MsgIcon::Question,
                                  platform::MsgButtons::YesNoCancel)) {
    case platform::MsgResult::Yes:
        SaveAllClicked();
        return !G->Changed();  // a failed save keeps the program (and the changes) alive
    case platform::MsgResult::No: discard = true; return true;
    default: return false;
    }
}

// Cancelling the save question or the folder dialog leaves the current game alone. UpdateTabState
// runs whatever SwitchTo returns, because the old game may be gone even though the new one failed.
void TForm1::ConnectClick() {
    bool discard = false;
    if (G->ConnectState == 1 && !AskToSaveChanges(discard))
        return;
    // Taken before the dialog opens, so it holds the choice that belongs to the connected game and
    // can be put back if the new folder is refused.
    const GameChoice previous = GameChoice::FromGlobals();
    if (OpenFileForm->exec() != QDialog::Accepted)
        return;
    SwitchTo(OpenFileForm->Folder().toStdString(), discard, previous);
    UpdateTabState();
}

// Replaces the connected game, or connects the first one. A failed check leaves the old game in
// use; a failed connect after Disconnect leaves none. Both go to ConnectFailed, which may call
// back here with the folder the user then accepts.
bool TForm1::SwitchTo(const std::string& folder, bool discard, const GameChoice& previous) {
    // The game stays connected, changes and all, until the next one has passed the checks.
    if (G->ConnectState == 1) {
        if (!Manager->CheckConnect(folder)) {
            // The globals may already describe the refused game, so the values of the game that
            // stays connected are put back before the question is shown.
            previous.ToGlobals();
            return ConnectFailed(folder, discard, previous,
                                 "\n\nThe game in " + Manager->Folder.Directory + " stays connected.");
        }
        if (discard)
            G->SetChanged(false);
        Manager->Disconnect();
    }
    if (ConnectTo(folder))
        return true;
    // Passes false for `discard`, since a pending one was already carried out above.
    return ConnectFailed(folder, false, previous, {});
}

// Remembers the folder only after a successful connect, with the level count and extension G holds
// then; OpenRecentFolder needs them for user-defined games.
bool TForm1::ConnectTo(const std::string& folder) {
    if (!Manager->Connect(folder))
        return false;
    AddRecentFolder(
        {QString::fromStdString(folder), G->AutoDetectGame, G->LevelCount, QString::fromStdString(G->Extension)});
    RecentFolders->Rebuild();
    return true;
}

// Reports the failure and, if an extension was found, offers to retry the folder as a user-defined
// game. Returns true only if that retry connects. `more` is added to the message, and `previous`
// travels on to the next SwitchTo, so repeated attempts still restore the original choice.
bool TForm1::ConnectFailed(const std::string& folder, bool discard, const GameChoice& previous,
                           const std::string& more) {
    if (G->ConnectErrorShown)
        return false;
    const std::string found = Manager->FoundExtension;
    if (found.empty()) {
        platform::ShowMessage(Manager->ConnectFailureMessage() + more, "Error", platform::MsgIcon::Exclamation);
        return false;
    }
    const QString extension = QString::fromStdString(found).toUpper();
    const std::string question = Manager->ConnectFailureMessage() + more + "\n\nConnect the folder as a " +
                                 "user-defined game with the extension '" + extension.toStdString() + "'?";
    if (platform::ShowMessage(question, "Error", platform::MsgIcon::Question, platform::MsgButtons::YesNo) !=
        platform::MsgResult::Yes)
        return false;
    OpenFileForm->SetFolder(QString::fromStdString(folder));
    OpenFileForm->ProposeUserDefined(Manager->FoundLevelCount, extension);
    if (OpenFileForm->exec() != QDialog::Accepted)
        return false;
    return SwitchTo(OpenFileForm->Folder().toStdString(), discard, previous);
}

// Connects a given folder without opening the folder dialog first. `levels` and `extension` count
// only when `userDefined` is set. The result is also true if a retry offered by ConnectFailed
// connects.
bool TForm1::ConnectAtStart(const std::string& folder, bool userDefined, int levels, const std::string& extension) {
    const GameChoice previous = GameChoice::FromGlobals();
    G->AutoDetectGame = !userDefined;
    if (userDefined) {
        G->LevelCount = levels;
        G->Extension = extension;
    }
    OpenFileForm->SetFolder(QString::fromStdString(folder));
    const bool ok = SwitchTo(folder, false, previous);
    UpdateTabState();
    return ok;
}

// Needs the first menu of the menu bar, so it runs after CreateMenus, and must precede the first
// connection, because ConnectTo rebuilds the list through RecentFolders.
void TForm1::CreateRecentFolders() {
    QMenu* file = menuBar()->actions().first()->menu();
    RecentFoldersMenu = new QMenu(Quorvik::tr("Recent folders"), file);
    RecentFoldersMenu->setObjectName(QStringLiteral("RecentFoldersMenu"));
    const QList<QAction*> entries = file->actions();
    // insertMenu places the new menu before the given action; a null action appends it, which
    // covers a menu with fewer than two entries.
    file->insertMenu(entries.size() > 1 ? entries[1] : nullptr, RecentFoldersMenu);  // after Connect
    RecentFolders = new TRecentFolders(RecentFoldersMenu, [this](const RecentFolder& f) { OpenRecentFolder(f); });
}

// Opens a remembered folder with the settings stored beside it. An entry whose folder is gone is
// dropped from the list before the connected game or G is touched.
bool TForm1::OpenRecentFolder(const RecentFolder& entry) {
    if (!QFileInfo(entry.folder).isDir()) {
        platform::ShowMessage("The folder \"" + entry.folder.toStdString() +
                                  "\" no longer exists. It has been removed from the recent folders.",
                              "Recent folders", platform::MsgIcon::Exclamation);
        RemoveRecentFolder(entry.folder);
        RecentFolders->Rebuild();
        return false;
    }
    bool discard = false;
    if (G->ConnectState == 1 && !AskToSaveChanges(discard))
        return false;
    // Must be taken before the assignments below overwrite the connected game's choice.
    const GameChoice previous = GameChoice::FromGlobals();
    G->AutoDetectGame = entry.automatic;
    if (!entry.automatic) {
        G->LevelCount = entry.levels;
        G->Extension = entry.extension.toStdString();
    }
    OpenFileForm->SetFolder(entry.folder);
    const bool ok = SwitchTo(entry.folder.toStdString(), discard, previous);
    UpdateTabState();
    return ok;
}

void TForm1::SaveAllClicked() {
    // The mark is cleared only on success; AskToSaveChanges reads it to learn whether the save
    // worked.
    if (Manager->SaveAll())
        G->SetChanged(false);
}

// Runs TEST.BAT from the game folder through the user's shell, or opens a terminal there when the
// file is missing, is not a regular file or cannot be read.
void TForm1::DosExecute() {
    const std::string folder = Manager->Folder.Directory;
    const auto batch = platform::FindFile(folder, "TEST.BAT");
    const bool readable = batch && QFileInfo(QString::fromStdString(batch->string())).isFile() &&
                          QFileInfo(QString::fromStdString(batch->string())).isReadable();
    const bool started = readable ? platform::StartDetached({platform::UserShell(), {batch->string()}, folder})
                                  : platform::StartTerminal(folder);
    if (!started)
        platform::ShowMessage(readable ? "Unable to start " + platform::UserShell() + " for TEST.BAT."
                                       : std::string("Unable to start a terminal in the game folder."),
                              "Test", platform::MsgIcon::Exclamation);
}

void TForm1::HelpTopicsExecute() { ShowHelpTopics(); }

void TForm1::helponhelpExecute() { ShowHelpOnHelp(); }

void TForm1::InfoboxExecute() { Infodlg->exec(); }

void TForm1::ChunksListerActionExecute() { ChunksLister->exec(); }

void TForm1::ProfModeExecute() {
    ChangeMainPage();
    // Repeats until the change is applied or the dialog is cancelled. Success refreshes the window
    // through UpdateTabState, cancelling through the ChangeMainPage after the loop.
    while (ProfModeDlg->exec() == QDialog::Accepted) {
        QCoreApplication::processEvents();  // the main window repaints before the save
        if (Manager->ApplyLevelChange(ProfModeDlg->TypedLevelCount(), ProfModeDlg->TypedExtension())) {
            // The renamed files connect as a user-defined game: the next connect proposes it.
            OpenFileForm->SetFolder(QString::fromStdString(Manager->Folder.Directory));
            OpenFileForm->ProposeUserDefined(G->LevelCount, QString::fromStdString(G->Extension));
            UpdateTabState();
            return;
        }
        ProfModeDlg->KeepValues();  // nothing was changed: the dialog opens again as it was
    }
    ChangeMainPage();
}

void TForm1::ShowProgress() {
    // Set before the progress window appears and cleared after it is hidden, so closeEvent and
    // MapRefreshStep hold back even for events handled in between.
    waiting_ = true;
    MultiProgress->ShowNow();
}

void TForm1::HideProgress() {
    MultiProgress->HideNow();
    waiting_ = false;
    // A redraw asked for while the workers ran was held back; ask again now.
    if (G && G->RedrawMap)
        G->RedrawMap = true;
}

// Handles pending events or sleeps until one arrives. User input stays in the queue, so no click
// or key press is acted on during the wait. WakeWaitStep ends the sleep when no other event comes.
void TForm1::WaitStep() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

// Works from another thread too: wakeUp is thread-safe, and the dispatcher was stored in the
// constructor because instance() returns the one of the calling thread.
void TForm1::WakeWaitStep() {
    if (dispatcher_)
        dispatcher_->wakeUp();
}

void TForm1::ShowInactivePage() {
    MainNotebook->setCurrentWidget(Inactive);
    MainPage->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("Quorvik"));
}

void TForm1::ShowStatusLine(const std::string& line) { StatusBar1->showMessage(QString::fromStdString(line)); }

namespace {

// Calls its function once, when destroyed: after the queued step has run, or when Qt drops it.
class CallOnDestruction {
public:
    // `call` must not be empty: calling an empty function throws, and an exception leaving a
    // destructor ends the program.
    explicit CallOnDestruction(std::function<void()> call) : call_(std::move(call)) {}
    ~CallOnDestruction() { call_(); }
    CallOnDestruction(const CallOnDestruction&) = delete;
    CallOnDestruction& operator=(const CallOnDestruction&) = delete;

private:
    std::function<void()> call_;
};

}  // namespace

// Queues one MapRefreshStep on the window's thread. `ran` is called when the last holder of `done`
// goes, so it also runs if the step returns early. The shared pointer lets the lambda be copied
// although CallOnDestruction cannot be.
void TForm1::PostMapRefresh(std::function<void()> ran) {
    auto done = std::make_shared<CallOnDestruction>(std::move(ran));
    QMetaObject::invokeMethod(
        this, [this, done] { MapRefreshStep(); }, Qt::QueuedConnection);
}

// Draws only while the map editing page of a connected game is in front and no progress is under
// way; otherwise the request lapses.
void TForm1::MapRefreshStep() {
    if (waiting_ || !G || G->ConnectState != 1 || ViewControl->currentWidget() != ViewEdit ||
        MainNotebook->currentWidget() != Active)
        return;
    if (RenderMap)
        RenderMap();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (waiting_) {  // the workers are running; closing now would pull the core from under them
        event->ignore();
        return;
    }
    // Once the core is gone there are no changes left to ask about, so a further close is accepted
    // straight away.
    if (!shutDown_) {
        if (!CanCloseForm1()) {
            event->ignore();
            return;
        }
        // Done only when closing is certain, and before FormClose hides the window.
        SaveWindowGeometry(this);
        FormClose();
    }
    event->accept();
}

// Form3 runs modally after the core is gone and the main window is hidden, so closeEvent accepts
// only when it has been closed.
void TForm1::FormClose() {
    DestroyCoreOnce();
    hide();
    if (Form3->ShowsAtExit())
        Form3->exec();
}

// Reached from FormClose and from the destructor. shutDown_ is set before the teardown starts, so
// a nested or later call returns at once.
void TForm1::DestroyCoreOnce() {
    if (shutDown_)
        return;
    shutDown_ = true;
    DestroyDirectXManager();
    DestroyCore();
    SoundManager.reset();
    if (Host == this)
        Host = nullptr;
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window
    // returns, and must not move it. centred_ limits centring to the first show of a window
    // without restored geometry.
    if (!event->spontaneous() && !centred_) {
        centred_ = true;
        CenterOnScreen(this);
    }
    if (G)
        G->RedrawMap = true;
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (G)
        G->RedrawMap = true;
}
