// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FindReplaceDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "lifecycle/Globals.h"
#include "mapeditor/FindReplace.h"
#include "mapeditor/GameFacts.h"
#include "platform/Texts.h"

namespace {

// More cells than this are counted but not listed.
constexpr int kMostListed = 5000;

// The range keeps codes within an unsigned 16-bit value, so the casts to unsigned in QueryOf and
// ReplaceAll never meet a negative number.
QSpinBox* CodeBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, 65535);
    return box;
}

}  // namespace

// Builds the form, the result list and the buttons. `show` is kept for ShowResult, which calls it
// with level, X and Y of a chosen result; it may be empty, and choosing a result then does
// nothing.
TFindReplaceDialog::TFindReplaceDialog(QWidget* parent, std::function<void(int, int, int)> show)
    : QDialog(parent), show_(std::move(show)) {
    setObjectName(QStringLiteral("FindReplaceDialog"));
    setWindowTitle(Quorvik::tr("Find and replace"));
    auto* form = new QFormLayout;
    PlaneBox = new QComboBox(this);
    PlaneBox->setObjectName(QStringLiteral("FindPlane"));
    PlaneBox->addItems({Quorvik::tr("Walls and floor"), Quorvik::tr("Objects")});
    form->addRow(Quorvik::tr("&Plane:"), PlaneBox);
    FromCode = CodeBox(this, "FindFrom");
    ToCode = CodeBox(this, "FindTo");
    auto* range = new QHBoxLayout;
    range->addWidget(FromCode);
    range->addWidget(new QLabel(Quorvik::tr("to"), this));
    range->addWidget(ToCode);
    auto* codes = new QLabel(Quorvik::tr("&Codes:"), this);
    codes->setBuddy(FromCode);  // a row of a layout gets no buddy of its own
    form->addRow(codes, range);
    // A single code unless the range is widened.
    connect(FromCode, &QSpinBox::valueChanged, this, [this](int from) {
        if (ToCode->value() < from)
            ToCode->setValue(from);
    });
    connect(ToCode, &QSpinBox::valueChanged, this, [this](int to) {
        if (FromCode->value() > to)
            FromCode->setValue(to);
    });
    KindBox = new QComboBox(this);
    KindBox->setObjectName(QStringLiteral("FindKind"));
    KindBox->setToolTip(
        Quorvik::tr("Any guard of this kind at any difficulty: every direction and difficulty code "
                    "of the actor, in the objects plane"));
    form->addRow(Quorvik::tr("&Guard kind:"), KindBox);
    connect(KindBox, &QComboBox::currentIndexChanged, this, &TFindReplaceDialog::KindChosen);
    // A guard kind is searched in the objects plane, so choosing the walls plane drops it.
    // KindChosen does the reverse and selects the objects plane, which this handler ignores.
    connect(PlaneBox, &QComboBox::currentIndexChanged, this, [this](int plane) {
        if (plane == 0)
            KindBox->setCurrentIndex(0);
    });
    // Ends in KindChosen, which uses the plane and code boxes, so these must exist by now.
    ListKinds();
    ScopeBox = new QComboBox(this);
    ScopeBox->setObjectName(QStringLiteral("FindScope"));
    // QueryOf casts the index of this box straight to FindQuery::Scope, so the items must stay in
    // the order of that enum.
    ScopeBox->addItems({Quorvik::tr("The selection"), Quorvik::tr("This level"), Quorvik::tr("Every level")});
    ScopeBox->setCurrentIndex(1);
    form->addRow(Quorvik::tr("&In:"), ScopeBox);
    ReplaceWith = CodeBox(this, "ReplaceWith");
    form->addRow(Quorvik::tr("&Replace with:"), ReplaceWith);

    auto* find = new QPushButton(Quorvik::tr("&Find"), this);
    find->setObjectName(QStringLiteral("FindButton"));
    find->setDefault(true);
    auto* replace = new QPushButton(Quorvik::tr("Replace &all"), this);
    replace->setObjectName(QStringLiteral("ReplaceButton"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role leaves the dialog open after a click, so the results stay in view; only
    // Close rejects it.
    buttons->addButton(find, QDialogButtonBox::ActionRole);
    buttons->addButton(replace, QDialogButtonBox::ActionRole);
    connect(find, &QPushButton::clicked, this, [this] { Find(); });
    connect(replace, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    Results = new QListWidget(this);
    Results->setObjectName(QStringLiteral("FindResults"));
    Results->setMinimumHeight(160);
    connect(Results, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowResult(Results->row(item)); });
    // Activation also covers the keyboard, where no click is sent.
    connect(Results, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowResult(Results->row(item)); });
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("FindSummary"));

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(Results, 1);
    column->addWidget(Summary);
    column->addWidget(buttons);
}

namespace {

FindQuery QueryOf(const TFindReplaceDialog& d, const std::vector<GuardKind>& kinds) {
    FindQuery q;
    // The box counts from 0 and the query's planes from 1: "Walls and floor" is plane 1, "Objects"
    // plane 2.
    q.plane = d.PlaneBox->currentIndex() == 1 ? 2 : 1;
    q.low = static_cast<unsigned>(d.FromCode->value());
    q.high = static_cast<unsigned>(d.ToCode->value());
    q.scope = static_cast<FindQuery::Scope>(d.ScopeBox->currentIndex());
    // Entry 0 stands for no kind, so entry 3 is kinds[2]. The upper bound guards the lookup should
    // box and list differ in length.
    if (const int kind = d.KindBox->currentIndex(); kind > 0 && kind <= static_cast<int>(kinds.size())) {
        q.plane = 2;
        q.codes = kinds[static_cast<std::size_t>(kind - 1)].codes;
    }
    return q;
}

}  // namespace

void TFindReplaceDialog::showEvent(QShowEvent* event) {
    ListKinds();  // the game may have changed since
    QDialog::showEvent(event);
}

void TFindReplaceDialog::ListKinds() {
    // The index belongs to the old kinds_, so the name has to be fetched before that list is
    // replaced. The name is what finds the kind again, as its position may differ in the new list.
    const int was = KindBox->currentIndex();
    const QString chosen = was > 0 ? QString::fromStdString(kinds_[static_cast<std::size_t>(was - 1)].name) : QString();
    kinds_ = G && G->ConnectState == 1 ? GuardKinds(ConnectedGameFacts()) : std::vector<GuardKind>{};
    // Without this, clearing and filling the box would run KindChosen at each change of the
    // selection.
    const QSignalBlocker quiet(KindBox);
    KindBox->clear();
    KindBox->addItem(Quorvik::tr("None: the codes above"));
    for (const GuardKind& kind : kinds_) {
        const QString name = QString::fromStdString(kind.name);
        KindBox->addItem(
            kind.codes.size() == 1
                ? Quorvik::tr("%1 (code %2)").arg(name).arg(kind.codes.front())
                : Quorvik::tr("%1, any direction and difficulty (%2 codes)").arg(name).arg(kind.codes.size()));
        // If no name matches, the first entry stays selected and the search goes back to the code
        // boxes.
        if (QString::fromStdString(kind.name) == chosen)
            KindBox->setCurrentIndex(KindBox->count() - 1);
    }
    // Called by hand because signals are blocked: a kind that is gone must enable the code boxes
    // again.
    KindChosen(KindBox->currentIndex());
}

void TFindReplaceDialog::KindChosen(int index) {
    const bool kind = index > 0;
    // Leaving the kinds does not switch the plane back; the objects plane stays selected.
    if (kind)
        PlaneBox->setCurrentIndex(1);
    FromCode->setEnabled(!kind);
    ToCode->setEnabled(!kind);
}

int TFindReplaceDialog::Find() {
    Results->clear();
    const std::vector<FoundCell> found = FindCells(QueryOf(*this, kinds_));
    // Limits only the list: of 5200 cells found, 5000 are listed, while the summary and the return
    // value give the full number.
    for (std::size_t i = 0; i < found.size() && i < static_cast<std::size_t>(kMostListed); ++i) {
        const FoundCell& c = found[i];
        // Passing Results as parent appends the item and gives the list ownership of it.
        auto* item =
            new QListWidgetItem(Quorvik::tr("Level %1, X %2, Y %3: code %4").arg(c.level).arg(c.x).arg(c.y).arg(c.code),
                                Results);
        // The position travels with the item, because `found` is gone by the time a row is
        // clicked.
        item->setData(Qt::UserRole, QList<QVariant>{c.level, c.x, c.y});
    }
    const int count = static_cast<int>(found.size());
    Summary->setText(count > kMostListed
                         ? Quorvik::tr("%1 cells found; the first %2 are listed.").arg(count).arg(kMostListed)
                         : Quorvik::tr("%1 cells found.").arg(count));
    return count;
}

int TFindReplaceDialog::ReplaceAll() {
    std::vector<std::pair<int, int>> perLevel;
    const int changed = ReplaceCells(QueryOf(*this, kinds_), static_cast<unsigned>(ReplaceWith->value()), &perLevel);
    // The listed codes date from before the replacement, so the old results are dropped.
    Results->clear();
    Summary->setText(Quorvik::tr("%1 cells changed in %2 levels; Undo takes back one level at a time.")
                         .arg(changed)
                         .arg(perLevel.size()));
    // The replacement can change what may be undone, so the main window's actions are brought up
    // to date if there is a window.
    if (G && G->Window)
        G->Window->UpdateActionStates();
    return changed;
}

void TFindReplaceDialog::ShowResult(int row) {
    const QListWidgetItem* item = Results->item(row);
    if (!item || !show_)
        return;
    // Level, X and Y in the order in which Find stored them.
    const QList<QVariant> cell = item->data(Qt::UserRole).toList();
    show_(cell[0].toInt(), cell[1].toInt(), cell[2].toInt());
}
