#pragma once

#include "core/state/watch.h"
#include "core/time/timer.h"
#include "features/order_fulfillment/model/b_r_cooler_model.h"
#include "features/order_fulfillment/widgets/carcass_scanner_notifier.h"
#include "widgets/lists/record_list_model.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qv {

class RecycleListView;

// The recent lookups at the foot of every carcass page: the lookup state's results as cards, the
// newest marked "Latest". A carcass found anew slides in at the top (the 20th card leaving first), one
// looked up again moves to the top, several new ones rebuild the list at once. One animation sequence
// runs at a time; changes that come meanwhile are taken up when it ends.
class CarcassScanResultsSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEntranceMs = 280;
    static constexpr int kLastExitMs = 120;
    static constexpr int kMoveExitMs = 160;

    struct Card {
        BRCoolerModel record;
        bool latest = false;
        friend bool operator==(const Card&, const Card&) = default;
    };

    CarcassScanResultsSheet(std::function<void(const BRCoolerModel&)> onSelect,
                            std::function<void()> onContinue, const QString& continueLabel,
                            bool showLimitNote, QWidget* parent = nullptr);

    // "Serial 5550001112  ·  Part: 275.5 lbs  ·  Carcass: 560.0 lbs".
    static QString serialLine(const BRCoolerModel& record);
    // One decimal and " lbs" above 0, else "—".
    static QString weightText(double lbs);

    QList<BRCoolerModel> items() const;
    bool isBusy() const { return busy_; }
    RecycleListView* listView() const { return view_; }

private:
    void render(const CarcassLookupState& state);
    void processChange(const QList<BRCoolerModel>& results);
    void animateNewAtTop(const BRCoolerModel& fresh);
    void animateMoveToTop(int from, const BRCoolerModel& moved);
    void insertAtTop(const BRCoolerModel& record);
    void finishSequence();
    void setItems(const QList<BRCoolerModel>& records);

    std::function<void(const BRCoolerModel&)> onSelect_;
    std::unique_ptr<Timer> step_; // the wait of the sequence's step that runs
    bool showLimitNote_;
    bool busy_ = false;
    std::optional<qint64> entering_; // the record whose card plays its entrance when bound
    QLabel* count_;
    QLabel* limitNote_;
    QPushButton* continue_;
    QProgressBar* progress_;
    QWidget* errorLine_;
    QLabel* errorText_;
    RecycleListView* view_; // made before the model, so it lets go of it first
    RecordListModel<Card>* model_;
    Watch<CarcassScannerNotifier> lookups_;
};

} // namespace qv
