#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "config/ConfigCore.h"
#include "config/ui/ConfigUiContext.h"
#include "config/ui/IConfigFormOpener.h"
#include "config/ui/LesEditForm.h"
#include "foundation/ui/FormHolder.h"

namespace tidepost::test {

// One window of the configuration area made from a context alone, as its holder would make it:
// its own unload is counted and lets it go.
template <typename Form>
struct ContextWindow {
    explicit ContextWindow(ConfigUiContext& ctx) : Holder([this, &ctx] { return Make(ctx); }) {}
    Form* Make(ConfigUiContext& ctx) {
        if constexpr (std::is_constructible_v<Form, ConfigUiContext&, std::function<void()>>)
            return new Form(ctx, [this] {
                ++Unloads;
                Holder.unload();
            });
        else
            return new Form(ctx);
    }
    FormHolder<Form> Holder;
    int Unloads = 0;
};

// The configuration area's windows with no holder: each is made from the context on first use,
// and what the windows reach beyond themselves is this fixture, which keeps the LES name dialog,
// records the rest and hands out the main window of ConfigCore and an address book of its own.
template <typename Core>
struct WithConfigContext : Core, IConfigFormOpener {
    ConfigUiContext ctx{this->c, this->f, this->link, *this};
    // What the windows asked of their siblings, in order.
    QStringList SiblingCalls;
    IAddressBookWindows* Book = nullptr;

    ~WithConfigContext() override {
        m_windows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The one window of type Form, made on first use.
    template <typename Form>
    ContextWindow<Form>& Made() {
        std::shared_ptr<void>& slot = m_windows[std::type_index(typeid(Form))];
        if (!slot) slot = std::make_shared<ContextWindow<Form>>(ctx);
        return *static_cast<ContextWindow<Form>*>(slot.get());
    }
    template <typename Form>
    Form& Window() {
        return Made<Form>().Holder.get();
    }

    FormHolder<LesEditForm>& LesEditDialog() override { return Made<LesEditForm>().Holder; }
    void DeleteMarkedLes(int ocean) override { SiblingCalls << QString("DeleteMarkedLes %1").arg(ocean); }
    IConfigMainWindow* MainWindow() const override { return this->c.MainWindow; }
    IAddressBookWindows* AddressBookWindows() const override { return Book; }

private:
    std::map<std::type_index, std::shared_ptr<void>> m_windows;
};

// The configuration area's windows made from a context, over its core fixture.
using ConfigContextFixture = WithConfigContext<ConfigCore>;

}  // namespace tidepost::test
