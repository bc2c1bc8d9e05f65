#include "foundation/ui/ScrollingRows.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

QScrollArea* MakeScrollingRows(QWidget* rows, QWidget* parent, const char* name) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    // Tab goes to the rows' controls themselves; the area scrolls to the one that has the focus.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(rows);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt scrolls to a control reached by Tab only; a click, the program or a screen reader may
    // give the keyboard to one out of sight as well.
    QObject::connect(qApp, &QApplication::focusChanged, area,
                     // Held as a plain widget: focus moves while the area's own children are taken
                     // down, when it is a scroll area no more.
                     [held = QPointer<QWidget>(area)](QWidget*, QWidget* now) {
                         auto* area = qobject_cast<QScrollArea*>(held.data());
                         if (area && now && area->widget() && area->widget()->isAncestorOf(now))
                             area->ensureWidgetVisible(now);
                     });
    return area;
}

namespace {

// Lays `widget` out with what its controls ask for now, the innermost frames first, so that each
// frame around them knows its new size.
void LayOutNow(QWidget& widget) {
    QList<QWidget*> framed = widget.findChildren<QWidget*>();
    framed.prepend(&widget);
    const auto depth = [&widget](const QWidget* w) {
        int d = 0;
        for (; w != nullptr && w != &widget; w = w->parentWidget()) ++d;
        return d;
    };
    std::stable_sort(framed.begin(), framed.end(),
                     [&depth](const QWidget* a, const QWidget* b) { return depth(a) > depth(b); });
    for (QWidget* w : framed)
        if (QLayout* layout = w->layout()) layout->activate();
}

}  // namespace

void FitBodyToScreen(QScrollArea& area, const QWidget& window) {
    QWidget* body = area.widget();
    QLayout* top = window.layout();
    if (body == nullptr || top == nullptr) return;
    // Measured as it will be shown: polished by the style, and with the sizes its controls ask
    // for now (a frame not yet shown lays itself out again only when it is shown).
    body->ensurePolished();
    LayOutNow(*body);
    const QSize need = body->sizeHint();
    // What the rest of the dialog takes beside the body: measured with the body taking no room.
    area.setFixedSize(0, 0);
    top->invalidate();
    top->activate();
    // A menu bar or toolbar over the layout takes its room too.
    const QSize rest = top->totalSizeHint();
    const QSize room = RoomForClientArea(window);
    const int roomHeight = std::max(0, room.height() - rest.height());
    // The body spans the dialog from margin to margin.
    const QMargins margins = top->contentsMargins();
    const int roomWidth = std::max(0, room.width() - margins.left() - margins.right());
    const int bar = area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area);
    // A scroll bar takes room from the other side: the body scrolls up and down once it is higher
    // than the room, sideways once it is wider than the room left beside the upright bar.
    const bool upright = need.height() > roomHeight;
    const bool sideways = need.width() + (upright ? bar : 0) > roomWidth;
    const bool uprightAfterAll = upright || need.height() + (sideways ? bar : 0) > roomHeight;
    area.setVerticalScrollBarPolicy(uprightAfterAll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(sideways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int width = std::min(need.width() + (uprightAfterAll ? bar : 0), roomWidth);
    const int height = std::min(need.height() + (sideways ? bar : 0), roomHeight);
    // Never so small that nothing of the body shows.
    const int line = area.fontMetrics().height();
    area.setFixedSize(std::max(width, std::min(need.width(), 8 * line)),
                      std::max(height, std::min(need.height(), 4 * line)));
    top->invalidate();
    top->activate();
}

namespace {

// Fits a dialog's body to the screen as the dialog is shown and whenever the body asks for a new
// size while the dialog is on the screen.
class BodyFit : public QObject {
public:
    // The area and its body are held as plain widgets: the window's events keep coming while its
    // children are taken down, when the area is no longer a scroll area.
    BodyFit(QScrollArea& area, QWidget& window)
        : QObject(&area), m_area(&area), m_body(area.widget()), m_window(&window) {
        window.installEventFilter(this);
        if (m_body) m_body->installEventFilter(this);
    }

    void Fit() {
        m_due = false;
        auto* area = qobject_cast<QScrollArea*>(m_area.data());
        if (!area || !m_window) return;
        FitBodyToScreen(*area, *m_window);
        KeepOnScreen(*m_window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
            Fit();
        } else if (event->type() == QEvent::LayoutRequest && m_body && watched == m_body &&
                   m_window && m_window->isVisible() && !m_due) {
            // Once the body has laid itself out anew.
            m_due = true;
            QTimer::singleShot(0, this, [this] { Fit(); });
        }
        return false;
    }

private:
    QPointer<QWidget> m_area;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_window;
    bool m_due = false;
};

}  // namespace

void KeepBodyFitted(QScrollArea& area, QWidget& window) { (new BodyFit(area, window))->Fit(); }

}  // namespace tidepost
