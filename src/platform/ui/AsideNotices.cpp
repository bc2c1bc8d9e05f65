/*
 * Marks a widget as an aside notice through a dynamic property; an unmarked widget reads as false.
 */
#include "platform/ui/AsideNotices.h"

#include <QVariant>
#include <QWidget>

namespace tidepost {

namespace {
constexpr const char* kAsideNotice = "tidepostAsideNotice";
}  // namespace

void MarkAsideNotice(QWidget& notice) { notice.setProperty(kAsideNotice, true); }

bool IsAsideNotice(const QWidget& window) { return window.property(kAsideNotice).toBool(); }

}  // namespace tidepost
