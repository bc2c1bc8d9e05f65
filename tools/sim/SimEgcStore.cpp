/*
 * Keeps the simulated transceiver's EGC broadcasts in two lists, live and deleted, and builds new
 * ones from a "key=value" spec or from one of four fixed kinds. Both builders hand their EGC to
 * Add, which numbers it when unnumbered, rejects values with no column to fit in, and stamps an
 * arrival counter one past the highest in either list. Remove moves an EGC to the deleted list
 * instead of dropping it, so Logged can merge both lists and sort them by that counter.
 */
#include "sim/SimEgcStore.h"

#include <QStringList>
#include <algorithm>

namespace tidepost::sim {

namespace {

// Whether every value has a place: the number in the name, the size in the listing's columns,
// and no blank inside a log column.
bool Fits(const SimEgc& e) {
    // The bounds follow the three-digit file name and a five-digit size column; an empty routing
    // or one with a blank would not stay one column of the space-separated log line.
    return e.Number >= 0 && e.Number <= 999 && e.Size() <= 99999 && e.Received.isValid() && !e.Routing.isEmpty() &&
           !e.Routing.contains(' ') && e.Reference >= 0;
}

// Writes `out` only on a successful parse, so a rejected value leaves the field at its default
// while the caller fails on the returned false.
bool WholeNumber(const QString& text, int& out) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok) out = value;
    return ok;
}

}  // namespace

bool SimEgcStore::Add(SimEgc egc) {
    if (egc.Number < 0) {
        egc.Number = 1;
        // Only live EGCs count: with 3 and 7 stored the new one gets 8; with none left it gets 1
        // even if deleted ones had higher numbers. An automatic 1000 is rejected by Fits.
        for (const SimEgc& e : Egcs) egc.Number = qMax(egc.Number, e.Number + 1);
    }
    // The duplicate check runs after numbering, so an explicit number already in use fails here.
    if (!Fits(egc) || Find(egc.Number) != nullptr) return false;
    int last = 0;
    for (const QList<SimEgc>* list : {&Egcs, &Deleted})
        for (const SimEgc& e : *list) last = qMax(last, e.Arrival);
    // Arrival is taken over deleted EGCs too, so a reused number still logs after the one it
    // replaces: with arrivals 1 to 4 and EGC 4 deleted, the next gets 5.
    egc.Arrival = last + 1;
    Egcs.append(egc);
    return true;
}

const SimEgc* SimEgcStore::Find(int number) const {
    for (const SimEgc& e : Egcs)
        if (e.Number == number) return &e;
    return nullptr;
}

bool SimEgcStore::Remove(int number) {
    for (qsizetype i = 0; i < Egcs.size(); ++i) {
        if (Egcs.at(i).Number == number) {
            // takeAt keeps the EGC's Arrival, which Logged sorts on.
            Deleted.append(Egcs.takeAt(i));
            return true;
        }
    }
    return false;
}

QList<SimEgc> SimEgcStore::Logged() const {
    QList<SimEgc> all = Deleted + Egcs;
    std::stable_sort(all.begin(), all.end(), [](const SimEgc& a, const SimEgc& b) { return a.Arrival < b.Arrival; });
    return all;
}

bool AddEgcFromSpec(SimEgcStore& store, const QString& spec, const QDateTime& now, QString* error) {
    SimEgc e;
    e.Received = now;
    QStringList words = spec.split(' ', Qt::SkipEmptyParts);
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Only leading words with '=' are keys; the first word without one starts the text, so a later
    // "a=b" is text.
    while (!words.isEmpty() && words.first().contains('=')) {
        // Keys match in any case; section('=', 1) keeps everything after the first '=', so
        // "routing=a=b" gives "a=b".
        const QString key = words.first().section('=', 0, 0).toLower();
        const QString value = words.first().section('=', 1);
        words.removeFirst();
        bool ok = true;
        if (key == "number") ok = WholeNumber(value, e.Number);
        else if (key == "les") ok = WholeNumber(value, e.Les);
        else if (key == "service") ok = WholeNumber(value, e.Service);
        else if (key == "priority") ok = WholeNumber(value, e.Priority);
        else if (key == "language") ok = WholeNumber(value, e.Language);
        else if (key == "c9") ok = WholeNumber(value, e.Column9);
        else if (key == "c10") ok = WholeNumber(value, e.Column10);
        else if (key == "size") ok = WholeNumber(value, e.ListedSize);
        else if (key == "routing") e.Routing = value;
        else if (key == "ref") {
            e.Reference = value.toLongLong(&ok);
        } else if (key == "date") {
            e.Received = QDateTime::fromString(value, "yyyy-MM-ddThh:mm");
            // The spec carries no zone, so the parsed clock time is marked UTC; a failed parse
            // stays invalid and fails below.
            e.Received.setTimeSpec(Qt::UTC);
            ok = e.Received.isValid();
        } else {
            return fail("unknown key " + key);
        }
        if (!ok) return fail("no fitting value for " + key);
    }
    // A literal backslash-n in the spec becomes CR LF, the line end the fixed kinds also use.
    e.Text = words.join(' ').replace("\\n", "\r\n");
    if (e.Text.isEmpty()) e.Text = "An EGC from the simulated transceiver.";
    if (!store.Add(e)) return fail("the number is taken or a value does not fit");
    return true;
}

bool AddSimulatedEgc(SimEgcStore& store, int kind, const QDateTime& now) {
    struct Kind {
        int Code;
        int Priority;
        int Service;
        const char* Text;
    };
    static const Kind kinds[] = {{200, 0, 31, "Routine MET/NAV forecast from the simulated transceiver."},
                                 {400, 1, 31, "SECURITE navigational warning from the simulated transceiver."},
                                 {4, 2, 14, "PAN PAN urgency broadcast from the simulated transceiver."},
                                 {100, 3, 14, "MAYDAY RELAY distress alert relay from the simulated transceiver."}};
    for (const Kind& k : kinds) {
        // A kind missing from the table falls through to false.
        if (k.Code != kind) continue;
        SimEgc e;
        e.Received = now;
        e.Priority = k.Priority;
        e.Service = k.Service;
        // Number stays -1 so Add picks it; the reference is 1000 plus the live count before
        // adding, 1002 with two stored.
        e.Reference = 1000 + static_cast<int>(store.Egcs.size());
        e.Text = QString::fromLatin1(k.Text) + "\r\n";
        return store.Add(e);
    }
    return false;
}

}  // namespace tidepost::sim
