#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/types.h>
#include <vector>

#include "platform/ChildProgram.h"

namespace tidepost::test {

// A shell script written into a temporary folder.
class Script {
public:
    explicit Script(const QByteArray& body, const QByteArray& head = "#!/bin/sh\n") {
        QFile file(Path());
        if (file.open(QIODevice::WriteOnly)) file.write(head + body + "\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QString Path() const { return m_folder.path() + "/program"; }
    QString Folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

// What a child told, in order, and what it wrote.
struct Told {
    explicit Told(ChildProgram& program) {
        QObject::connect(&program, &ChildProgram::Started, [this] { Events += "started "; });
        QObject::connect(&program, &ChildProgram::CouldNotStart, [this] { Events += "could-not-start "; });
        QObject::connect(&program, &ChildProgram::Ended, [this](int code, bool crashed) {
            Events += crashed ? QStringLiteral("crashed ") : QStringLiteral("exited-%1 ").arg(code);
        });
        QObject::connect(&program, &ChildProgram::OutputReady, [this, &program] {
            if (!Events.contains("started")) Events += "output-before-start ";
            if (Events.contains("exited") || Events.contains("crashed")) Events += "output-after-end ";
            Output += program.ReadOutput();
        });
    }
    bool Done() const {
        return Events.contains("could-not-start") || Events.contains("exited") || Events.contains("crashed");
    }
    bool WaitDone(int boundMs = 10'000) { return QTest::qWaitFor([this] { return Done(); }, boundMs); }
    QString Events;
    QByteArray Output;
};

// A process's parent and its state letter ("R", "S", "Z", ...); none for a process that is no more.
struct ProcessFacts {
    pid_t Parent = -1;
    QByteArray State;
    QByteArray Name;
};
inline ProcessFacts FactsOf(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open) return {};
    const QList<QByteArray> rest = line.mid(close + 2).split(' ');
    if (rest.size() < 2) return {};
    return {pid_t(rest[1].toInt()), rest[0], line.mid(open + 1, close - open - 1)};
}

inline bool ProcessGone(pid_t pid) {
    // Reaped by whoever inherited it, or a zombie waiting for that.
    const ProcessFacts facts = FactsOf(pid);
    return facts.State.isEmpty() || facts.State == "Z";
}

// The launcher asked for starts now: the parent of a child started through it.
inline pid_t AskedLauncher() {
    Script script("echo $PPID");
    ChildProgram program;
    Told told(program);
    program.Start(script.Path(), {}, ChildProgram::Input::None, ChildProgram::Output::Captured);
    if (!told.WaitDone() || !program.ThroughLauncher()) return -1;
    return pid_t(told.Output.trimmed().toInt());
}

// Ends a process at once, as the out-of-memory killer does, and waits until it has gone.
inline bool KillAtOnce(pid_t pid) {
    if (pid <= 0 || ::kill(pid, SIGKILL) != 0) return false;
    return QTest::qWaitFor([pid] { return ProcessGone(pid); }, 10'000);
}

// The launchers below `pid`: its children named as launchers, theirs, and so on.
inline std::vector<pid_t> LaunchersBelow(pid_t pid) {
    std::vector<pid_t> found;
    std::vector<pid_t> parents{pid};
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const QString& entry : entries) {
            bool number = false;
            const pid_t candidate = pid_t(entry.toInt(&number));
            if (!number) continue;
            const ProcessFacts facts = FactsOf(candidate);
            if (facts.Parent == parent && facts.Name == "tidepost-launch" && facts.State != "Z") {
                found.push_back(candidate);
                parents.push_back(candidate);
            }
        }
    }
    return found;
}

}  // namespace tidepost::test
