/*
 * Tests the distress alert generator and the land mobile alert settings. Covered are: the menu and
 * notice paths that open the generator; LoadGeneratorDialog, which decides the lists, GPS box and
 * natures a unit offers; the form's boxes, validators, focus order and accessibility;
 * PlanGeneratorOk, which turns the dialog state into commands or a refusal. The GeneratorDialog
 * fixture loads the four oceans' LES lists, marks the link connected, and sets a unit in ocean 1
 * with available and chosen LESs and preset position values. Dialog() opens the form the way a
 * reply does, and Queued() reads the commands back as lines. Each test unloads the forms and runs
 * the deferred deletes so the next open starts fresh.
 */
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "distress/DistressGenerator.h"
#include "distress/ui/DistressGeneratorForm.h"
#include "distress/ui/DistressGeneratorWindows.h"
#include "distress/ui/DistressInfoForm.h"
#include "distress/ui/GeneratorBoxValidator.h"
#include "distress/ui/Option112Form.h"
#include "foundation/LesLists.h"
#include "support/AssistiveActions.h"
#include "support/FakeLinkWindow.h"
#include "support/HiddenControls.h"
#include "distress/ui/DistressUiFixture.h"
#include "support/SettleWrites.h"

namespace tidepost::test {
namespace {

// The distress area with its generator windows, a transceiver that answers (a 570C
// in AOR-E unless a test says otherwise) and the alert LES of every ocean known.
struct GeneratorDialog : DistressUiFixture {
    GeneratorDialog() {
        // The link reports its window calls, such as ShowWaitForm and UnloadWaitForm, to window,
        // which records them in window.Calls.
        link.Windows.Window = &window;
        // Queued commands are ended by this terminator, which is what Queued splits on.
        link.Dialogue.EchoTerminator = "\r\n";
        for (int ocean = 0; ocean < 4; ++ocean)
            WriteLesFile(f, platform.DataFolder() + "/" + LesFileName(ocean), GetDefaultLesList(ocean));
        // As the start reads them.
        f.LesLists.Load();
        test::SettleWrites(f.Writes);
        f.gSession.SetMesConnected(true);
        f.gSession.SetMobileType(2);
        f.gSession.SetProductType(5);
        f.gConfiguration.SetLastOcean(1);
        const char* available[] = {"001,002,003", "101,102,112", "201,212", "305,306"};
        // Ocean 1's chosen 112 is why the planned sends in ocean 1 begin "se -g 112".
        const int chosen[] = {2, 112, 212, 305};
        for (int ocean = 0; ocean < 4; ++ocean) {
            f.gConfiguration.SetavailableLESs(OceanIndex(ocean), available[ocean]);
            f.gConfiguration.SetDistressGenLes(OceanIndex(ocean), std::int16_t(chosen[ocean]));
        }
        // The arguments are the latitude's degrees, minutes, hundredths and N/S, then the same for
        // the longitude with E/W, then the hour, minute, course and speed. A typed send reorders
        // them: "se -g 112,F,N,55,40,12,E,012,35,47,14,05,090,11".
        distress.GeneratorValues = Values("55", "40", "12", "N", "012", "35", "47", "E", "14", "05", "090", "11");
        // The stored nature goes out while the first option stays chosen, as "U" in the sends of
        // OkSendsOrTellsThatTheLinkIsDown.
        distress.GeneratorValues.Nature = "U";
    }
    ~GeneratorDialog() override {
        distressUi.GeneratorWindows.DistressGeneratorForms.unload();
        distressUi.GeneratorWindows.Option112Forms.unload();
        distressUi.GeneratorWindows.DistressInfoForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static DistressGeneratorValues Values(const char* latDeg, const char* latMin, const char* latHund,
                                          const char* ns, const char* lonDeg, const char* lonMin, const char* lonHund,
                                          const char* ew, const char* hour, const char* minute, const char* course,
                                          const char* speed) {
        DistressGeneratorValues v;
        v.LatDeg = latDeg, v.LatMin = latMin, v.LatHund = latHund, v.NordSyd = ns;
        v.LonDeg = lonDeg, v.LonMin = lonMin, v.LonHund = lonHund, v.OestVest = ew;
        v.TOPHour = hour, v.TOPMin = minute, v.Course = course, v.Speed = speed;
        return v;
    }
    // The generator dialog as the reply opens it.
    DistressGeneratorForm& Dialog() {
        distress.GeneratorWindows->ShowDistressGenerator();
        QCoreApplication::processEvents();
        DistressGeneratorForm* form = distressUi.GeneratorWindows.DistressGeneratorForms.loaded();
        // EXPECT rather than ASSERT, because a helper returning a reference cannot return early.
        EXPECT_NE(form, nullptr);
        return *form;
    }
    QStringList Queued() const {
        QStringList lines = link.Dialogue.CommandQueue.split("\r\n");
        // Splitting "a\r\n\r\nb\r\n" gives "a", "", "b", "", and only the final empty string is
        // dropped. Blank lines inside the queue stay, as the expected lists with "" show.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    // The unit has not yet reported an ocean region.
    void ForgetOcean() {
        const QString path = f.gConfiguration.DataPath;
        // A fresh configuration has no last ocean. The data path is put back so the LES files are
        // still found.
        f.gConfiguration = CConfiguration{};
        f.gConfiguration.DataPath = path;
    }
    // isLoaded, not isVisible: an unloaded form counts as closed.
    bool DialogOpen() const { return distressUi.GeneratorWindows.DistressGeneratorForms.isLoaded(); }
    FakeLinkWindow window;
};

TEST_F(GeneratorDialog, MenuShowsTheNoticeOrReadsTheLandMobileSettings) {
    // Mobile type 2 while connected: the notice comes first, and nothing goes to the unit.
    distressUi.OpenDistressGenerator();
    DistressInfoForm* notice = distressUi.GeneratorWindows.DistressInfoForms.loaded();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(notice->focusWidget(), notice->OKButton);
    distressUi.GeneratorWindows.DistressInfoForms.unload();

    // Mobile types 1 and 4 skip the notice. They read the land mobile settings and show the wait
    // form instead.
    for (int type : {1, 4}) {
        // A command already waiting, to show where the new lines go.
        link.Dialogue.CommandQueue = "st -l\r\n";
        window.Calls.clear();
        f.gSession.SetMobileType(type);
        distressUi.OpenDistressGenerator();
        // Two lines of their own, even before the echo's line end is known, ahead of the queue.
        EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nse -m \r\nst -n\r\n\r\nst -l\r\n") << type;
        EXPECT_EQ(window.Calls, QStringList{"ShowWaitForm"});
        EXPECT_FALSE(distressUi.GeneratorWindows.DistressInfoForms.isLoaded());
    }
}

// The dialog a reply asks for opens once the reply's tick has returned; when the distress area is
// gone by then (the program closing), nothing opens and nothing of the gone area is touched.
TEST_F(GeneratorDialog, OpeningQueuedByAReplyGoesWithTheDistressArea) {
    {
        // A second area on the same f, link and messages. Its opening is only queued when the
        // scope ends and destroys it.
        Distress closing{f, link, messages};
        DistressUi closingUi{closing};
        closing.GeneratorWindows->ShowDistressGenerator();
        EXPECT_FALSE(closingUi.GeneratorWindows.DistressGeneratorForms.isLoaded());
    }
    // Only here does the queued opening run, after its area is gone.
    QCoreApplication::processEvents();
    EXPECT_FALSE(DialogOpen());
    // Checks every top-level widget, not just this fixture's forms, so a form built for the gone
    // area would be caught.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<DistressGeneratorForm*>(top), nullptr);
}

TEST_F(GeneratorDialog, NoticeOkReadsTheSettingsOrOpensTheDialogOffLine) {
    struct Case {
        int productType;
        QStringList queued;
    } cases[] = {
        {5, {"st -i", "se -m ALL_OCEANS", "st -n", "", "se -g", ""}},
        {4, {"st -i", "se -m ALL_OCEANS", "st -n", "", "se -g", ""}},
        {2, {"st -i", "st -n", "", "se -g", ""}},
    };
    for (const Case& c : cases) {
        link.Dialogue.CommandQueue.clear();
        window.Calls.clear();
        // Cleared first, so each case shows that OK itself sets the flag.
        distress.ShowDistressGeneratorOnReply = false;
        f.gSession.SetProductType(c.productType);
        distressUi.OpenDistressGenerator();
        distressUi.GeneratorWindows.DistressInfoForms.get().OKButton->click();
        EXPECT_EQ(Queued(), c.queued) << c.productType;
        EXPECT_TRUE(distress.ShowDistressGeneratorOnReply);
        EXPECT_EQ(window.Calls, QStringList{"ShowWaitForm"});
        EXPECT_FALSE(distressUi.GeneratorWindows.DistressInfoForms.isLoaded());
        QCoreApplication::processEvents();
        // Processing events does not open the dialog. It waits for the unit's reply, which is not
        // sent here.
        EXPECT_FALSE(DialogOpen()) << "the reply opens it";
    }

    link.Dialogue.CommandQueue.clear();
    // With the link down, OK opens the dialog at once with the stored values and queues nothing.
    f.gSession.SetMesConnected(false);
    distressUi.OpenDistressGenerator();
    distressUi.GeneratorWindows.DistressInfoForms.get().OKButton->click();
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(distressUi.GeneratorWindows.DistressGeneratorForms.loaded()->LatDegText->text(), "55");
}

TEST_F(GeneratorDialog, LoadFollowsTheUnit) {
    struct Case {
        const char* what;
        int mobileType;
        int productType;
        OceanIndex lastOcean;
        std::array<bool, 4> lists;
        bool gps;
        // piracyOnly: only nature 10 is enabled.
        bool piracyOnly;
    } cases[] = {
        {"570 maritime", 2, 5, 1, {true, true, true, true}, true, false},
        {"560 with ship security alert", 5, 4, 1, {true, true, true, true}, true, true},
        {"other product in POR", 2, 3, 2, {false, false, true, false}, false, false},
        {"other product in IOR", 3, 2, 3, {false, false, false, true}, false, false},
    };
    for (const Case& c : cases) {
        f.gSession.SetMobileType(c.mobileType);
        f.gSession.SetProductType(c.productType);
        f.gConfiguration.SetLastOcean(c.lastOcean);
        const GeneratorDialogLoad load = LoadGeneratorDialog(f, distress.GeneratorValues);
        EXPECT_EQ(load.gpsVisible, c.gps) << c.what;
        EXPECT_EQ(load.gpsChecked, c.gps) << c.what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(load.lists[i].visible, c.lists[i]) << c.what << " ocean " << i;
            // The automatic entry always comes first, even in a hidden list. A hidden list holds
            // nothing else.
            EXPECT_EQ(load.lists[i].entries.first(), "LES automatically selected by mobile");
            if (!c.lists[i]) {
                EXPECT_EQ(load.lists[i].entries.size(), 1) << c.what;
            }
        }
        for (int n = 0; n < 11; ++n) EXPECT_EQ(load.natureEnabled[n], !c.piracyOnly || n == 10) << c.what;
    }

    // The entries are the valid available ids with their names; the stored LES is selected.
    f.gSession.SetProductType(5);
    // Of "199,abc,112,101", only 112 and 101 become entries, in the given order, after the
    // automatic entry.
    f.gConfiguration.SetavailableLESs(1, "199,abc,112,101");
    const GeneratorDialogLoad load = LoadGeneratorDialog(f, distress.GeneratorValues);
    EXPECT_EQ(load.lists[1].entries,
              (QStringList{"LES automatically selected by mobile", "112, Burum", "101, Southbury"}));
    // Index 1 is "112, Burum", ocean 1's stored LES, counting the automatic entry as 0.
    EXPECT_EQ(load.lists[1].selected, 1);

    // No ocean known and another product: no list at all.
    f.gSession.SetProductType(1);
    // Product 1 with no ocean known hides all four lists.
    ForgetOcean();
    for (const GeneratorLesList& list : LoadGeneratorDialog(f, distress.GeneratorValues).lists)
        EXPECT_FALSE(list.visible);
}

TEST_F(GeneratorDialog, DialogShowsTheValuesWithBoxesNamedByRowAndUnit) {
    DistressGeneratorForm& form = Dialog();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.LatDegText->accessibleName(), "Latitude: Deg.");
    EXPECT_EQ(form.LonHundText->accessibleName(), "Longitude: Min/100");
    EXPECT_EQ(form.OestVestText->accessibleName(), "Longitude: W/E");
    EXPECT_EQ(form.SpeedText->accessibleName(), "Speed: Knots");
    EXPECT_EQ(form.TOPMinText->accessibleName(), "Updated at UTC: Min.");
    EXPECT_EQ(form.DistressLesList[2]->accessibleName(), "Pacific Ocean Region:");
    EXPECT_EQ(form.DistressLesList[1]->currentText(), "112, Burum");
    EXPECT_EQ(form.CourseText->text(), "090");
    EXPECT_TRUE(form.RadioUseGPS->isChecked());
    EXPECT_TRUE(form.LatDegText->isReadOnly());
    EXPECT_TRUE(form.ReasonOption[0]->isChecked());
    // The first LES list has the focus at opening.
    EXPECT_EQ(form.focusWidget(), form.DistressLesList[0]);

    // Tab goes through the lists, then the boxes in their rows, then the check box and natures.
    QStringList order;
    // This click clears the GPS box, so every box is editable while the chain is walked.
    form.RadioUseGPS->click();
    QWidget* w = form.DistressLesList[0];
    // Walks 18 steps, skipping widgets without focus or without an object name. Only the first 17
    // are compared, up to RadioUseGPS.
    for (int i = 0; i < 18; ++i) {
        order.append(w->objectName());
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty()) w = w->nextInFocusChain();
    }
    EXPECT_EQ(order.mid(0, 17),
              (QStringList{"DistressLesList(0)", "DistressLesList(1)", "DistressLesList(2)", "DistressLesList(3)",
                           "LatDegText", "LatMinText", "LatHundText", "NordSydText", "LonDegText", "LonMinText",
                           "LonHundText", "OestVestText", "CourseText", "SpeedText", "TOPHourText", "TOPMinText",
                           "RadioUseGPS"}));

    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    // The title is string 2209 in the Russian table (1049).
    EXPECT_EQ(form.windowTitle(), f.Strings.GetString(2209, 1049));
    EXPECT_EQ(form.LatDegText->accessibleName(), f.Strings.GetString(2222, 1049) + " " + f.Strings.GetString(2223, 1049));
    // The boxes take the transceiver's Latin letters; the Russian labels say what they stand for.
    EXPECT_EQ(form.LabelLatNS->text(), "N/S (сев./юж.)");
    EXPECT_EQ(form.LabelLonEW->text(), "W/E (зап./вост.)");
    f.Strings.Notifier.AnnounceLanguage(1033, "English");
    // Back in English, the label loses its Russian gloss.
    EXPECT_EQ(form.LabelLatNS->text(), "N/S");
}

// The lists and the GPS box a unit does not offer are hidden, and disabled with it: a screen reader
// still finds a hidden control and could choose from it.
TEST_F(GeneratorDialog, AHiddenControlIsDisabled) {
    struct Case {
        const char* what;
        int productType;
        OceanIndex lastOcean;
        int hidden;
    } cases[] = {
        {"570 maritime", 5, 1, 0},
        {"other product in POR", 3, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.gSession.SetProductType(c.productType);
        f.gConfiguration.SetLastOcean(c.lastOcean);
        DistressGeneratorForm& form = Dialog();
        EXPECT_EQ(HiddenControlCount(form), c.hidden);
        // Every hidden control must also be disabled, so the list of hidden but enabled controls
        // is empty.
        EXPECT_EQ(HiddenButEnabled(form), QStringList{});
        distressUi.GeneratorWindows.DistressGeneratorForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GeneratorDialog, BoxesTakeOnlyTheirCharactersTypedOrPasted) {
    DistressGeneratorForm& form = Dialog();
    // Turning the GPS position off makes the boxes typeable.
    form.RadioUseGPS->click();
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* pasted;
        const char* result;
    } cases[] = {
        {form.LatDegText, "4a-.5", nullptr, "45"},
        {form.LatDegText, "1234", nullptr, "123"},
        {form.SpeedText, "12345", nullptr, "12345"},
        {form.CourseText, nullptr, "1,2", ""},
        {form.CourseText, nullptr, "12\r", ""},
        {form.CourseText, nullptr, "12", "12"},
        {form.NordSydText, "x5 s", nullptr, "S"},
        {form.OestVestText, "w", nullptr, "W"},
        {form.OestVestText, nullptr, "E,", ""},
    };
    for (const Case& c : cases) {
        c.box->clear();
        if (c.typed) QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        if (c.pasted) c.box->insert(QString::fromLatin1(c.pasted));
        EXPECT_EQ(c.box->text(), c.result) << c.box->objectName().toStdString() << " " << (c.typed ? c.typed : c.pasted);
    }
    // A control character typed into a hemisphere box goes nowhere either.
    form.NordSydText->clear();
    QTest::keyClick(form.NordSydText, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(form.NordSydText->text(), "");

    // A value read from the unit shows whole; edits can only shorten it.
    GeneratorBoxValidator* minutes = nullptr;
    // The validator is found among the box's children, where it is attached.
    for (QObject* child : form.LatMinText->children())
        if (auto* v = dynamic_cast<GeneratorBoxValidator*>(child)) minutes = v;
    ASSERT_NE(minutes, nullptr);
    // "0055" is longer than the box lets anyone type, yet it is shown whole.
    minutes->Load("0055");
    EXPECT_EQ(form.LatMinText->text(), "0055");
    form.LatMinText->end(false);
    // Typed at the end of the full value, 1 is refused.
    QTest::keyClick(form.LatMinText, Qt::Key_1);
    EXPECT_EQ(form.LatMinText->text(), "0055");
    // Backspace still shortens it, to "005".
    QTest::keyClick(form.LatMinText, Qt::Key_Backspace);
    EXPECT_EQ(form.LatMinText->text(), "005");
}

TEST_F(GeneratorDialog, OkPlansFromTheDialogState) {
    using Step = GeneratorOkPlan::Step;
    GeneratorDialogInput typed;
    typed.lesEntries = {"002, Burum", "112, Burum", "212, Burum", "305, Thermopylae"};
    typed.boxes = distress.GeneratorValues;
    // Nature index 2 goes out as "F".
    typed.nature = 2;

    GeneratorDialogInput gps = typed;
    gps.useGps = true;
    // With the GPS position, the values sent are fixed ones, whatever the boxes hold.
    GeneratorOkPlan plan = PlanGeneratorOk(f, gps);
    EXPECT_EQ(plan.step, Step::Send);
    // The order: the alert, the four oceans' LESs, the all-oceans read, and a final "se -g".
    EXPECT_EQ(plan.commands, (QStringList{"se -g 112,F,S,127,63,0,W,255,63,0,23,59,359,180",
                                          "se -m 002,112,212,305", "se -m ALL_OCEANS", "se -g"}));
    // No busy window with the GPS position. Typed values show it, as checked below.
    EXPECT_FALSE(plan.showBusy);

    plan = PlanGeneratorOk(f, typed);
    EXPECT_EQ(plan.commands.first(), "se -g 112,F,N,55,40,12,E,012,35,47,14,05,090,11");
    EXPECT_TRUE(plan.showBusy);

    // The unit chooses: "401" on a 560 or 570, "0" (and the ocean's LES forgotten) on the others.
    GeneratorDialogInput automatic = typed;
    automatic.lesEntries = {"LES automatically selected by mobile", "LES automatically selected by mobile",
                            "212, Burum", "305, Thermopylae"};
    plan = PlanGeneratorOk(f, automatic);
    // Product 5 sends 401 when the unit chooses the LES.
    EXPECT_TRUE(plan.commands.first().startsWith("se -g 401,F,"));
    // Each automatic ocean becomes 0 in the list, and its stored LES is marked to be cleared.
    EXPECT_EQ(plan.commands[1], "se -m 0,0,212,305");
    EXPECT_EQ(plan.clearOceanLes, (std::array<bool, 4>{true, true, false, false}));
    f.gSession.SetProductType(3);
    plan = PlanGeneratorOk(f, automatic);
    // Product 3 sends only the alert and the read, with 0 as the LES.
    EXPECT_EQ(plan.commands, (QStringList{"se -g 0,F,N,55,40,12,E,012,35,47,14,05,090,11", "se -g"}));
    // Only the last ocean, 1, has its LES cleared here.
    EXPECT_EQ(plan.clearOceanLes, (std::array<bool, 4>{false, true, false, false}));
    // Carrying out the plan clears ocean 1's stored LES and leaves ocean 2's 212 as it was.
    CarryOutGeneratorPlan(distress, plan);
    EXPECT_EQ(f.gConfiguration.GetDistressGenLes(1), 0);
    EXPECT_EQ(f.gConfiguration.GetDistressGenLes(2), 212);

    // An empty box is refused unless the unit's own position goes out.
    GeneratorDialogInput empty = typed;
    empty.boxes.Speed.clear();
    plan = PlanGeneratorOk(f, empty);
    EXPECT_EQ(plan.step, Step::Refused);
    // The refusal names the box to focus by its object name.
    EXPECT_EQ(plan.refusal->box, "SpeedText");
    EXPECT_TRUE(plan.commands.isEmpty());
    empty.useGps = true;
    // With the GPS position an empty box does not matter.
    EXPECT_EQ(PlanGeneratorOk(f, empty).step, Step::Send);

    ForgetOcean();
    // With no ocean known, the GPS send stops at NoOcean.
    EXPECT_EQ(PlanGeneratorOk(f, gps).step, Step::NoOcean);
    f.gSession.SetMesConnected(false);
    plan = PlanGeneratorOk(f, typed);
    // A typed send with the link down stops at LinkDown and keeps only the final read.
    EXPECT_EQ(plan.step, Step::LinkDown);
    EXPECT_EQ(plan.commands, QStringList{"se -g"});
    // With the GPS position, NoOcean wins over the link being down.
    EXPECT_EQ(PlanGeneratorOk(f, gps).step, Step::NoOcean) << "the unit's own position does not look at the link";
}

TEST_F(GeneratorDialog, RefusedValueTakesTheFocusOnOkOnly) {
    DistressGeneratorForm& form = Dialog();
    form.RadioUseGPS->click();
    form.activateWindow();
    // Both the latitude (95) and the course (400) are out of range. Only the first, the latitude,
    // is reported.
    form.LatDegText->setText("95");
    form.CourseText->setText("400");
    form.CancelButton->setFocus();

    // Cancel on the box keeps the focus where it was, on Cancel.
    platform.Boxes.Answer(MsgAnswer::Cancel);
    form.OKButton_Click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Error: Latitude degrees field must contain a value between 0 and 90");
    EXPECT_EQ(platform.Boxes.Shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(form.focusWidget(), form.CancelButton);

    // This time the box gets the default answer: the focus moves to the refused box and selects
    // its text.
    form.OKButton_Click();
    EXPECT_EQ(form.focusWidget(), form.LatDegText);
    EXPECT_EQ(form.LatDegText->selectedText(), "95");
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());

    // A total over 90 degrees: an OK-only box, the focus in the degrees.
    form.LatDegText->setText("90");
    form.LatMinText->setText("00");
    form.LatHundText->setText("01");
    form.CourseText->setText("90");
    form.CancelButton->setFocus();
    form.OKButton_Click();
    EXPECT_EQ(platform.Boxes.Shown.last().text,
              QString::fromUtf8("Error: Latitude is 90\u00b0 00.01' N\r\nIt must be between 0 and 90 degrees"));
    EXPECT_EQ(platform.Boxes.Shown.last().buttons, MsgButtons::Ok);
    EXPECT_EQ(form.focusWidget(), form.LatDegText);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_TRUE(DialogOpen());
}

// With the GPS position in use the boxes show it read only: Tab reaches each and a screen reader
// reads it, nothing typed goes in, and OK sends the unit's own position whatever the boxes hold.
TEST_F(GeneratorDialog, WithTheGpsPositionTheBoxesAreReachedAndReadButNotTyped) {
    DistressGeneratorForm& form = Dialog();
    ASSERT_TRUE(form.RadioUseGPS->isChecked());
    QLineEdit* boxes[] = {form.LatDegText, form.LatMinText,  form.LatHundText, form.NordSydText,
                          form.LonDegText, form.LonMinText,  form.LonHundText, form.OestVestText,
                          form.CourseText, form.SpeedText,   form.TOPHourText, form.TOPMinText};
    const char* shown[] = {"55", "40", "12", "N", "012", "35", "47", "E", "090", "11", "14", "05"};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(boxes[i]->objectName().toStdString());
        EXPECT_TRUE(boxes[i]->isEnabled());
        // Tab reaches each box even though it is read only.
        EXPECT_TRUE(boxes[i]->focusPolicy() & Qt::TabFocus);
        EXPECT_TRUE(boxes[i]->isReadOnly());
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(boxes[i]);
        ASSERT_NE(heard, nullptr);
        // Read only is also what the accessibility layer reports.
        EXPECT_TRUE(heard->state().readOnly);
        EXPECT_EQ(heard->text(QAccessible::Name), boxes[i]->accessibleName());
        // The values appear in the box order above: the course and speed come before the time.
        EXPECT_EQ(heard->text(QAccessible::Value), shown[i]);
        // Its row and unit name it; a label tied to it would be read instead ("Min." alone).
        for (const auto& [label, relation] : heard->relations(QAccessible::Label))
            EXPECT_EQ(qobject_cast<QLabel*>(label->object()), nullptr) << label->text(QAccessible::Name).toStdString();
    }
    EXPECT_EQ(form.LatDegText->nextInFocusChain(), form.LatMinText);
    form.LatDegText->setFocus();
    // A typed 9 and a Backspace both leave "55".
    QTest::keyClicks(form.LatDegText, "9");
    QTest::keyClick(form.LatDegText, Qt::Key_Backspace);
    EXPECT_EQ(form.LatDegText->text(), "55");

    // Whatever reaches a box meanwhile, OK sends the unit's own position.
    form.LatDegText->setText("95");
    form.OKButton->click();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    ASSERT_FALSE(Queued().isEmpty());
    // "U" is the stored nature, and "S" and the following values are the GPS send's own values.
    EXPECT_EQ(Queued().first(), "se -g 112,U,S,127,63,0,W,255,63,0,23,59,359,180");
}

// However the box is changed: a click, or the action of switch access or voice control, which
// clicks nothing.
TEST_F(GeneratorDialog, WithoutTheGpsPositionTheBoxesAreTypedIntoAgain) {
    const struct {
        const char* how;
        // Each way toggles the box. An assistive toggle sends no click.
        std::function<void(QCheckBox*)> change;
    } ways[] = {
        {"click", [](QCheckBox* box) { box->click(); }},
        {"assistive toggle",
         [](QCheckBox* box) { EXPECT_TRUE(DoAssistiveAction(box, QAccessibleActionInterface::toggleAction())); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        DistressGeneratorForm& form = Dialog();
        ASSERT_TRUE(form.RadioUseGPS->isChecked());
        // Off: the boxes become typeable and their labels are enabled.
        way.change(form.RadioUseGPS);
        ASSERT_FALSE(form.RadioUseGPS->isChecked());
        EXPECT_FALSE(form.LatDegText->isReadOnly());
        EXPECT_TRUE(form.LabelLatDeg->isEnabled());
        form.LatDegText->clear();
        QTest::keyClicks(form.LatDegText, "54");
        EXPECT_EQ(form.LatDegText->text(), "54");
        // On again: the boxes are read only once more.
        way.change(form.RadioUseGPS);
        EXPECT_TRUE(form.LatDegText->isReadOnly());
        distressUi.GeneratorWindows.DistressGeneratorForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The nature chosen by an option's own action is the one OK sends.
TEST_F(GeneratorDialog, ANatureChosenByAnAssistiveToolIsTheOneSent) {
    f.gSession.SetMobileType(2);
    DistressGeneratorForm& form = Dialog();
    ASSERT_TRUE(form.ReasonOption[0]->isChecked());
    // The accessibility toggle action, not a click, checks option 2, and the other options are
    // unchecked.
    ASSERT_TRUE(DoAssistiveAction(form.ReasonOption[2], QAccessibleActionInterface::toggleAction()));
    EXPECT_TRUE(form.ReasonOption[2]->isChecked());
    EXPECT_FALSE(form.ReasonOption[0]->isChecked());
    form.OKButton->click();
    ASSERT_FALSE(Queued().isEmpty());
    // The GPS send carries "F", the nature of option 2.
    EXPECT_EQ(Queued().first(), "se -g 112,F,S,127,63,0,W,255,63,0,23,59,359,180");
}

TEST_F(GeneratorDialog, OkSendsOrTellsThatTheLinkIsDown) {
    {
        DistressGeneratorForm& form = Dialog();
        form.RadioUseGPS->click();
        form.OKButton->click();
        // The typed values with the stored "U", then the LES list and the two reads.
        EXPECT_EQ(Queued(), (QStringList{"se -g 112,U,N,55,40,12,E,012,35,47,14,05,090,11", "se -m 002,112,212,305",
                                         "se -m ALL_OCEANS", "se -g"}));
        EXPECT_EQ(window.Calls, QStringList{"ShowWaitForm"});
        // The dialog closes after a send. The wait form shows instead.
        EXPECT_FALSE(DialogOpen());
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    }
    link.Dialogue.CommandQueue.clear();
    f.gSession.SetMesConnected(false);
    {
        DistressGeneratorForm& form = Dialog();
        form.RadioUseGPS->click();
        // Runs when the box is shown, to prove nothing was queued before it.
        platform.Boxes.OnShow = [this](const MessageBoxRequest&) {
            EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty()) << "told before anything is queued";
        };
        form.OKButton->click();
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_EQ(platform.Boxes.Shown[0].text, "Error: No transceiver commnuication");
        // Only the final read is queued, after the box.
        EXPECT_EQ(Queued(), QStringList{"se -g"});
        EXPECT_FALSE(DialogOpen());
    }
}

TEST_F(GeneratorDialog, RefusalOfTheUnitWhileTheDialogsBoxIsUpClosesItAfterTheBox) {
    f.gSession.SetMesConnected(false);
    // QPointer becomes null once the form is deleted, which shows when the deletion happens.
    QPointer<DistressGeneratorForm> form = &Dialog();
    form->RadioUseGPS->click();
    // The unit's refusal arrives while the latitude box is still up.
    platform.Boxes.OnShow = [this](const MessageBoxRequest&) {
        link.Dispatch.HandleDistressGeneratorReply("se -g\r\nERROR 301: Invalid parameter\r\ncan0:/$ ");
    };
    // Connected again before OK, so only the refusal stops the send.
    f.gSession.SetMesConnected(true);
    form->LatDegText->setText("95");
    form->OKButton_Click();
    // The window stays until its box has returned, and then nothing is sent.
    ASSERT_FALSE(form.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(Boxes(), QStringList{"ERROR 301: Invalid parameter"});
}

TEST_F(GeneratorDialog, NatureOfASecurityAlertUnitIsPiracyOnly) {
    f.gSession.SetMobileType(5);
    distress.GeneratorValues.Nature = "S";
    DistressGeneratorForm& form = Dialog();
    // A security alert unit enables only option 10.
    for (int n = 0; n < 11; ++n) EXPECT_EQ(form.ReasonOption[n]->isEnabled(), n == 10) << n;
    form.RadioUseGPS->click();
    // Turning the GPS position off and on again does not enable the other natures.
    form.RadioUseGPS->click();
    for (int n = 0; n < 11; ++n) EXPECT_EQ(form.ReasonOption[n]->isEnabled(), n == 10) << n;
    // Stored "S" checks option 6, though it is disabled.
    EXPECT_TRUE(form.ReasonOption[6]->isChecked());
    form.ReasonOption[10]->click();
    // A click sets SelectedNature, and Input reports the same nature.
    EXPECT_EQ(form.SelectedNature, 10);
    EXPECT_EQ(form.Input().nature, 10);
}

// The keyboard enters the natures of distress at the one set, from either side, so a screen reader
// says at once which it is; the arrows change it, and OK sends the nature so chosen. A security
// alert unit, whose only nature left is Piracy, is entered there whatever nature is stored.
TEST_F(GeneratorDialog, TheKeyboardEntersTheNaturesAtTheOneSetAndTheArrowsChangeIt) {
    struct Case {
        const char* what;
        qint16 mobileType;
        const char* stored;
        // true starts with Shift+Tab from OK. false starts with Tab from the GPS box.
        bool fromAfter;  // Shift+Tab from OK, else Tab from the GPS box
        Qt::Key arrow;   // Qt::Key_unknown: none
        int focused;
        int chosen;
    };
    const Case cases[] = {
        {"Tab to Flooding", 2, "F", false, Qt::Key_unknown, 2, 2},
        {"Shift+Tab to Flooding", 2, "F", true, Qt::Key_unknown, 2, 2},
        {"Down from Flooding", 2, "F", false, Qt::Key_Down, 3, 3},
        {"Up from Flooding", 2, "F", true, Qt::Key_Up, 1, 1},
        {"Down from Piracy goes round", 2, "P", false, Qt::Key_Down, 0, 0},
        {"a security alert unit: Piracy", 5, "S", true, Qt::Key_unknown, 10, 6},
        {"a security alert unit chooses Piracy by an arrow", 5, "S", true, Qt::Key_Down, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.gSession.SetMobileType(c.mobileType);
        distress.GeneratorValues.Nature = c.stored;
        DistressGeneratorForm& form = Dialog();
        form.activateWindow();
        // Key clicks reach a focused widget only in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget* from = c.fromAfter ? static_cast<QWidget*>(form.OKButton) : form.RadioUseGPS;
        from->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(from, Qt::Key_Tab, c.fromAfter ? Qt::ShiftModifier : Qt::NoModifier);
        // The arrow goes to the option the Tab gave the focus to.
        if (c.arrow != Qt::Key_unknown) QTest::keyClick(QApplication::focusWidget(), c.arrow);
        EXPECT_EQ(QApplication::focusWidget(), form.ReasonOption[c.focused]);
        EXPECT_TRUE(form.ReasonOption[c.chosen]->isChecked());
        EXPECT_EQ(form.SelectedNature, c.chosen);
        distressUi.GeneratorWindows.DistressGeneratorForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The land mobile alert settings.
struct LmAlertSettings : GeneratorDialog {
    LmAlertSettings() {
        // Mobile type 1 reads the land mobile settings and skips the notice.
        f.gSession.SetMobileType(1);
        f.gSession.SetProductType(5);
    }
    // Null while the settings window is unloaded.
    Option112Form* Window() const { return distressUi.GeneratorWindows.Option112Forms.loaded(); }
};

TEST_F(LmAlertSettings, OkSendsTheLesAndTheNatureOrRefusesABadLes) {
    const std::array<QString, 4> none = {"000, None", "000, None", "000, None", "000, None"};
    struct Case {
        const char* what;
        std::array<QString, 4> les;
        QString nature;
        bool refused;
        QStringList commands;
    } cases[] = {
        {"all none", none, "Unspecified", false, {"se -m 000,000,000,000\r\n", "se -m 000,n,U\r\n"}},
        {"only POR", {"000, None", "000, None", "212, Burum", "000, None"}, "Fire", false,
         {"se -m 000,000,212,000\r\n", "se -m 212,n,F\r\n"}},
        {"unknown nature", {"002, Burum", "112", "212", "305"}, "Flood", false, {"se -m 002,112,212,305\r\n"}},
        {"empty LES line", {"002, Burum", ", ", "212", "305"}, "Fire", true, {}},
        {"not digits", {"002", "1x2, Odd", "212", "305"}, "Fire", true, {}},
        {"short", {"002", "12", "212", "305"}, "Fire", true, {}},
    };
    for (const Case& c : cases) {
        const LmAlertOkPlan plan = PlanLmAlertOk(f, c.les, c.nature);
        EXPECT_EQ(plan.refused, c.refused) << c.what;
        EXPECT_EQ(plan.commands, c.commands) << c.what;
    }
    // The nature picked from a list in the current language is known too.
    f.Strings.CurrentLanguageId = 1049;
    // The Russian name of a nature (string 2868) maps to "R". The English language is restored
    // afterwards.
    EXPECT_EQ(PlanLmAlertOk(f, none, f.Strings.GetString(2868, 1049)).commands.last(), "se -m 000,n,R\r\n");
    f.Strings.CurrentLanguageId = 1033;
}

TEST_F(LmAlertSettings, MenuReadsTheSettingsAndTheReplyShowsThem) {
    f.gSession.SetMesConnected(false);
    // With the link down the menu does nothing: no command, no flag, no wait form.
    distressUi.OpenLmAlertSettings();
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_FALSE(distress.ShowLmAlertSettingsOnReply);
    EXPECT_TRUE(window.Calls.isEmpty());

    f.gSession.SetMesConnected(true);
    distressUi.OpenLmAlertSettings();
    EXPECT_EQ(Queued(), (QStringList{"se -m ", "se -m ALL_OCEANS"}));
    EXPECT_TRUE(distress.ShowLmAlertSettingsOnReply);
    EXPECT_EQ(window.Calls, QStringList{"ShowWaitForm"});
    ASSERT_NE(Window(), nullptr);
    // The window is built at once but stays hidden until the replies come.
    EXPECT_FALSE(Window()->isVisible());
    // The nature list has ten entries. Index 2 of the AOR-W list holds "002, Burum".
    EXPECT_EQ(Window()->DistressNatureCombo->count(), 10);
    EXPECT_EQ(Window()->AORWCombo->itemText(0), "000, None");
    EXPECT_EQ(Window()->AORWCombo->itemText(2), "002, Burum");

    link.Dispatch.ExtractNatureOfDistress("se -m \r\nLand Mobile nature of distress: Severe weather\r\n>");
    // In the LES reply, STX and ETX enclose each ocean's id.
    const QString stx(QChar(2));
    const QString etx(QChar(3));
    link.Dispatch.ExtractOption112Les("se -m ALL_OCEANS\r\nLand Mobile Alert LES\r\nocean 0 AOR-W:" + stx + "002" + etx +
                                      "\r\nocean 1 AOR-E:" + stx + "112" + etx + "\r\nocean 2 POR:  " + stx + "212" +
                                      etx + "\r\nocean 3 IOR:  " + stx + "305" + etx + "\r\n>");
    ASSERT_NE(Window(), nullptr);
    // The LES reply shows the window with its values and clears the flag.
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(distress.ShowLmAlertSettingsOnReply);
    EXPECT_EQ(Window()->AORWCombo->currentText(), "002, Burum");
    EXPECT_EQ(Window()->IORCombo->currentText(), "305, Thermopylae");
    EXPECT_EQ(Window()->DistressNatureCombo->currentText(), "Severe weather");
    EXPECT_EQ(Window()->AORWCombo->accessibleName(), "Atlantic Ocean Region West LES");

    link.Dialogue.CommandQueue.clear();
    Window()->OKButton->click();
    // "Severe weather" goes out as "R", with the first LES. The blank lines are part of the queue.
    EXPECT_EQ(Queued(), (QStringList{"se -m 002,112,212,305", "", "se -m 002,n,R", ""}));
    EXPECT_EQ(Window(), nullptr);

    // A bad LES text is refused in a box; nothing goes out and the window stays.
    distressUi.OpenLmAlertSettings();
    link.Dialogue.CommandQueue.clear();
    // The edit text "abc" is refused with an error box, and the window stays open.
    Window()->PORCombo->setEditText("abc");
    Window()->OKButton->click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Error, invalid LES ID");
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Invalid LES ID");
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    ASSERT_NE(Window(), nullptr);
    // Cancel closes the window with nothing queued.
    Window()->CancelButton->click();
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(LmAlertSettings, OtherProductsCloseTheBusyWindowOnTheNatureReply) {
    f.gSession.SetProductType(2);
    distressUi.OpenLmAlertSettings();
    // Product 2 reads only the nature, not the oceans' LESs.
    EXPECT_EQ(Queued(), QStringList{"se -m "});
    link.Dispatch.ExtractNatureOfDistress("se -m \r\nLand Mobile nature of distress: Fire\r\n>");
    // The nature reply itself closes the wait form for these products.
    EXPECT_EQ(window.Calls, (QStringList{"ShowWaitForm", "UnloadWaitForm"}));
    EXPECT_FALSE(distress.ShowLmAlertSettingsOnReply);
    // Without a request of the menu the reply leaves any busy window alone.
    link.Dispatch.ExtractNatureOfDistress("se -m \r\nLand Mobile nature of distress: Fire\r\n>");
    // The second reply, with no menu request behind it, adds no call.
    EXPECT_EQ(window.Calls.size(), 2);
}

}  // namespace
}  // namespace tidepost::test
