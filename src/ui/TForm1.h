// The main window: menus, tool bar, command panel, the pages, the actions and their states,
// start-up and shut-down of the core, and the window side of the lifecycle (ILifecycleHost).
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <atomic>
#include <functional>
#include <string>

#include "lifecycle/Globals.h"
#include "lifecycle/Host.h"
#include "ui/TypeDialogs.h"

struct GameChoice;

class QAbstractEventDispatcher;
class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class QStatusBar;
class TPickPages;
class TRecentFolders;
struct RecentFolder;
class TSymbolPages;

inline const QString kPageNotBuiltText = QStringLiteral("This page is not available in this version of Quorvik yet.");

class TForm1 : public QMainWindow, public IMainWindow, public ILifecycleHost {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The action of the action table named `name` (its objectName), or null.
    QAction* Action(const QString& name) const { return actions_.value(name); }

    // IMainWindow
    void UpdateActionStates() override;
    void ApplyPasteMode(bool on) override;
    void SetUndoRedoEnabled(bool undo, bool redo) override;

    // ILifecycleHost
    void ShowProgress() override;
    void HideProgress() override;
    void WaitStep() override;
    void WakeWaitStep() override;
    void ShowInactivePage() override;
    void PostMapRefresh(std::function<void()> ran) override;
    void ShowStatusLine(const std::string& line) override;

    void UpdateTabState();
    // The size the window opens with on a screen of `available` size.
    QSize DefaultSize(const QSize& available) const;
    // The help page of the page shown: the topic its Help button opens, where it has one.
    QString CurrentHelpPage() const;
    // "Quorvik", or the connected folder's name, the game and "Quorvik", marked while changed.
    void UpdateTitle();
    void ActionList1Update();
    void ChangeMainPage();
    void ConnectClick();
    void SaveAllClicked();
    void DosExecute();
    void HelpTopicsExecute();
    void helponhelpExecute();
    void InfoboxExecute();
    void ProfModeExecute();
    void ChunksListerActionExecute();
    void Exit1Click() { close(); }

    // The close prompt: true when the caller may go on (nothing changed, saved, or discarded).
    bool CanCloseForm1();
    // The close prompt's question alone: false when the user cancels or the save failed;
    // `discard` tells that the user answered No, and the changes are still there.
    bool AskToSaveChanges(bool& discard);
    // Connects `folder` with the recognition already set in G; false when it failed.
    bool ConnectTo(const std::string& folder);
    // Connects `folder` with the recognition in G. A connected game is disconnected (its
    // changes dropped when `discard`) only once the new folder has passed the connect's checks;
    // when it fails them, the game stays connected with its values `previous` and the failure
    // is shown.
    bool SwitchTo(const std::string& folder, bool discard, const GameChoice& previous);
    // After a failed connect to `folder`: the failure message followed by `more`, unless one of
    // its own was shown; when the automatic recognition found only another game's MAPHEAD, the
    // offer to connect it as a user-defined game, through the connect dialog and SwitchTo.
    // True when that connect was made.
    bool ConnectFailed(const std::string& folder, bool discard, const GameChoice& previous, const std::string& more);
    // Connects a folder of the "Recent folders" menu as it was connected before (after the close
    // prompt); a folder that no longer exists is removed from the list with a message.
    bool OpenRecentFolder(const RecentFolder& entry);
    // Connects at start-up (command line): automatic recognition, or levels and extension.
    bool ConnectAtStart(const std::string& folder, bool userDefined, int levels, const std::string& extension);

    // The map view's render, run by the refresh step; set by the map view.
    std::function<void()> RenderMap;
    // Whether the program has shut down (the core is gone, the farewell window was shown).
    bool ShutDown() const { return shutDown_; }

    QToolBar* ToolBar1;
    QStackedWidget* MainNotebook;
    QWidget* Active;
    QWidget* Inactive;
    QLabel* InactivePanel;
    QTabWidget* ViewControl;
    QWidget* ViewMain;
    QWidget* ViewEdit;
    QTabWidget* MainPage;
    QStatusBar* StatusBar1;
    QToolButton* SpeedButton_Connect;
    QToolButton* SpeedButton_SaveAll;
    QToolButton* SpeedButton_Dos;
    QToolButton* SpeedButton_HelpTopics;
    QMenu* RecentFoldersMenu = nullptr;
    TRecentFolders* RecentFolders = nullptr;
    TPickPages* PickPages = nullptr;      // "Walls", "Objects", "Floor"
    TSymbolPages* SymbolPages = nullptr;  // "Descriptions and symbols", "Objecttypes"

signals:
    // UpdateActionStates ran: the connection, the level or the selection may have changed.
    void ActionStatesUpdated();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    QWidget* CreateCommandPanel();
    QWidget* CreateNotebook();
    void CreateForms();
    void CreateRecentFolders();
    void BindActions();
    void MapRefreshStep();
    void FormClose();
    void DestroyCoreOnce();

    QHash<QString, QAction*> actions_;
    TTypeDialogs typeDialogs_;
    bool waiting_ = false;
    QAbstractEventDispatcher* dispatcher_ = nullptr;  // the main thread's, for WakeWaitStep
    bool shutDown_ = false;
    bool centred_ = false;
};

extern TForm1* Form1;
