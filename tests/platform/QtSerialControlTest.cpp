/*
 * Checks the serial control from its text and lookup helpers out to a real port on a
 * pseudo-terminal. Table tests cover settings parsing, the COM number to device mapping through a
 * fake settings store, and the events derived from pin changes. The fixture binds COM3 to the
 * pty's slave side, so Open goes through the store lookup while the test reads and writes on the
 * master side. Events reach the test through the port's OnComm callback, which a test may replace.
 * All waits run the Qt event loop through QTest::qWaitFor, so the port's notifications are
 * delivered while the test waits.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "platform/QtSerialControl.h"
#include "support/FakeSettingsStore.h"
#include "support/PtyPair.h"
#include "support/QueuedCalls.h"

using namespace tidepost;

namespace {

// One row of the parse table. It holds the text, whether it must parse, and the fields expected
// when it does. Invalid rows keep the defaults, which are never compared.
struct SettingsCase {
    const char* text;
    bool valid;
    qint32 baud = 0;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits data = QSerialPort::Data8;
    QSerialPort::StopBits stop = QSerialPort::OneStop;
};

TEST(SerialSettingsText, ParsesSpeedParityDataAndStopBits) {
    const SettingsCase cases[] = {
        {"115200,n,8,1", true, 115200, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop},
        {"9600,E,7,2", true, 9600, QSerialPort::EvenParity, QSerialPort::Data7, QSerialPort::TwoStop},
        {"4800,o,8,1.5", true, 4800, QSerialPort::OddParity, QSerialPort::Data8, QSerialPort::OneAndHalfStop},
        {"19200,m,5,1", true, 19200, QSerialPort::MarkParity, QSerialPort::Data5, QSerialPort::OneStop},
        {"38400,s,6,1", true, 38400, QSerialPort::SpaceParity, QSerialPort::Data6, QSerialPort::OneStop},
        {" 9600 , n , 8 , 1 ", true, 9600, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop},
        {"", false},
        {"115200,n,8", false},
        {"115200,n,8,1,1", false},
        {"fast,n,8,1", false},
        {"0,n,8,1", false},
        {"-9600,n,8,1", false},
        {"115200,x,8,1", false},
        {"115200,n,9,1", false},
        {"115200,n,4,1", false},
        {"115200,n,8,3", false},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<SerialSettings> s = ParseSerialSettings(c.text);
        // ASSERT_EQ ends the test on a validity mismatch, so s-> below is only reached when the
        // optional holds a value.
        ASSERT_EQ(s.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(s->BaudRate, c.baud);
        EXPECT_EQ(s->Parity, c.parity);
        EXPECT_EQ(s->DataBits, c.data);
        EXPECT_EQ(s->StopBits, c.stop);
    }
}

// A key "COM<n> Device" in the application's Config section wins. Otherwise port n maps to
// /dev/ttyS(n-1): 16 gives ttyS15, and "Other" with port 2 gives ttyS1 because Tidepost's key is
// not seen. Port 0 gives the empty name.
TEST(ComPortDevice, ComesFromTheSettingsStoreElseTheNumberedSerialDevice) {
    test::FakeSettingsStore store;
    store.Save("Tidepost", "Config", "COM2 Device", "/dev/ttyUSB0");
    EXPECT_EQ(ComPortDevice(store, "Tidepost", 2), "/dev/ttyUSB0");
    EXPECT_EQ(ComPortDevice(store, "Tidepost", 1), "/dev/ttyS0");
    EXPECT_EQ(ComPortDevice(store, "Tidepost", 16), "/dev/ttyS15");
    EXPECT_EQ(ComPortDevice(store, "Other", 2), "/dev/ttyS1");
    EXPECT_EQ(ComPortDevice(store, "Tidepost", 0), "");
}

TEST(PinChangeEvents, NameEachChangedLineWithTheCarrierLast) {
    using P = QSerialPort;
    EXPECT_TRUE(PinChangeEvents(P::DataCarrierDetectSignal, P::DataCarrierDetectSignal).isEmpty());
    EXPECT_EQ(PinChangeEvents(P::NoSignal, P::ClearToSendSignal), QList<int>{ISerialControl::EvCTS});
    EXPECT_EQ(PinChangeEvents(P::DataSetReadySignal, P::NoSignal), QList<int>{ISerialControl::EvDSR});
    EXPECT_EQ(PinChangeEvents(P::NoSignal, P::RingIndicatorSignal), QList<int>{ISerialControl::EvRing});
    // Only lines whose state differs are named, in the order CTS, DSR, then CD. Here CD and CTS
    // drop and DSR rises, so all three appear with CD last. The first case, with no change, gives
    // an empty list.
    EXPECT_EQ(PinChangeEvents(P::DataCarrierDetectSignal | P::ClearToSendSignal, P::DataSetReadySignal),
              (QList<int>{ISerialControl::EvCTS, ISerialControl::EvDSR, ISerialControl::EvCD}));
}

// The real port against a pseudo-terminal: the test plays the transceiver on the master side.
struct SerialOnPty : ::testing::Test {
    // The device is saved under COM3 before the port is set to 3. Opening is left to each test, so
    // every test starts with a closed port.
    void SetUp() override {
        ASSERT_TRUE(pty.IsOpen());
        store.Save("Tidepost", "Config", "COM3 Device", pty.SlavePath());
        port.SetCommPort(3);
        port.SetSettings("115200,n,8,1");
        port.OnComm = [this] { events.append(port.CommEvent()); };
    }
    // Input drains what is waiting on each call, so the pieces are added up until size bytes
    // arrive or 5 seconds pass. Whatever arrived is returned, and a short result fails the
    // caller's comparison.
    QByteArray ReadUntil(qsizetype size) {
        QByteArray got;
        (void)QTest::qWaitFor([&] { got += port.Input(); return got.size() >= size; }, 5000);
        return got;
    }

    test::PtyPair pty;
    test::FakeSettingsStore store;
    // Members are built in declaration order, so the store exists before the port that takes it by
    // reference.
    QtSerialControl port{store, "Tidepost"};
    QList<int> events;
};

TEST_F(SerialOnPty, OpensTheDeviceNamedInTheSettingsStore) {
    EXPECT_FALSE(port.PortOpen());
    ASSERT_EQ(port.Open(), ISerialControl::OpenOk);
    EXPECT_TRUE(port.PortOpen());
    EXPECT_EQ(port.DeviceName(), pty.SlavePath());
    EXPECT_TRUE(port.CDHolding());
    // A second open of an open port fails and leaves it open.
    EXPECT_EQ(port.Open(), ISerialControl::ErrPortOpenFailed);
    EXPECT_TRUE(port.PortOpen());
    port.Close();
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(port.Open(), ISerialControl::OpenOk);
}

TEST_F(SerialOnPty, OpenFailures) {
    struct Case {
        const char* name;
        int port;
        QString settings;
        int result;
    };
    store.Save("Tidepost", "Config", "COM4 Device", "/dev/does-not-exist");
    // A port number of 0 and a device that does not exist both give ErrBadPortNumber. Bad settings
    // are tried on COM3, whose device exists, so only the parity letter can fail.
    const Case cases[] = {
        {"no port 0", 0, "115200,n,8,1", ISerialControl::ErrBadPortNumber},
        {"missing device", 4, "115200,n,8,1", ISerialControl::ErrBadPortNumber},
        {"bad settings", 3, "115200,q,8,1", ISerialControl::ErrInvalidSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.SetCommPort(c.port);
        port.SetSettings(c.settings);
        EXPECT_EQ(port.Open(), c.result);
        EXPECT_EQ(port.LastErrorNumber(), c.result);
        EXPECT_FALSE(port.LastErrorDescription().isEmpty());
        EXPECT_FALSE(port.PortOpen());
    }
}

TEST_F(SerialOnPty, ALongTextInPiecesArrivesWholeWhileTheDeviceIsSlowerThanTheWrites) {
    ASSERT_EQ(port.Open(), ISerialControl::OpenOk);
    QByteArray text;
    for (int i = 0; i < 30000; ++i) text.append(char('a' + i % 26));
    // Writing 30000 bytes takes 300 calls of 100 bytes, and the pty is read only after all of them
    // return. The writes therefore outpace the reader, and Output must keep the rest without
    // failing or closing the line.
    for (qsizetype at = 0; at < text.size(); at += 100) EXPECT_TRUE(port.Output(text.mid(at, 100)));
    EXPECT_EQ(pty.ReadAtLeast(text.size()), text);
    EXPECT_TRUE(port.PortOpen()) << "a full output buffer is no lost line";
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(SerialOnPty, ProbesOtherPortsWithoutTouchingTheOpenOne) {
    test::PtyPair other;
    ASSERT_TRUE(other.IsOpen());
    store.Save("Tidepost", "Config", "COM4 Device", "/dev/does-not-exist");
    store.Save("Tidepost", "Config", "COM5 Device", other.SlavePath());
    store.Save("Tidepost", "Config", "COM6 Device", pty.SlavePath());  // the open device again
    ASSERT_EQ(port.Open(), ISerialControl::OpenOk);

    // Port 6 names the device already open and still probes OpenOk. The checks below show the live
    // port untouched.
    EXPECT_EQ(port.ProbePort(3), ISerialControl::OpenOk);
    EXPECT_EQ(port.ProbePort(4), ISerialControl::ErrBadPortNumber);
    EXPECT_EQ(port.ProbePort(5), ISerialControl::OpenOk);
    EXPECT_EQ(port.ProbePort(6), ISerialControl::OpenOk);
    EXPECT_EQ(port.ProbePort(0), ISerialControl::ErrBadPortNumber);

    // The live port keeps its number, its settings and its line, both ways.
    EXPECT_TRUE(port.PortOpen());
    EXPECT_EQ(port.CommPort(), 3);
    EXPECT_EQ(port.Settings(), "115200,n,8,1");
    ASSERT_TRUE(pty.Write("can0:/$ "));
    EXPECT_EQ(ReadUntil(8), "can0:/$ ");
    ASSERT_TRUE(port.Output("st -v\r\n"));
    EXPECT_EQ(pty.ReadAtLeast(7), "st -v\r\n");
}

TEST_F(SerialOnPty, WritesEveryByteUnchanged) {
    ASSERT_EQ(port.Open(), ISerialControl::OpenOk);
    QByteArray all;
    // After a text line come all 256 byte values, so any translation of CR, LF or control bytes
    // would change what the master reads.
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QByteArray line = "st -l\r\n";
    EXPECT_TRUE(port.Output(line));
    EXPECT_TRUE(port.Output(all));
    EXPECT_EQ(pty.ReadAtLeast(line.size() + all.size()), line + all);
}

TEST_F(SerialOnPty, ReadsEverythingWaitingAndRemovesIt) {
    ASSERT_EQ(port.Open(), ISerialControl::OpenOk);
    EXPECT_EQ(port.Input(), QByteArray());
    ASSERT_TRUE(pty.Write("st -l\r\n"));
    ASSERT_TRUE(pty.Write("can0:/$ "));
    // Two writes of 7 and 8 bytes come back as one 15-byte result.
    EXPECT_EQ(ReadUntil(15), "st -l\r\ncan0:/$ ");
    EXPECT_EQ(port.Input(), QByteArray());
}

// A line that talks faster than the program reads (a device streaming on the wrong port) is taken
// in bounded pieces: what is not read yet stays with the system, not in memory, and every byte
// still arrives, in order.
TEST_F(SerialOnPty, AFastLineIsReadInBoundedPiecesAndNothingIsLost) {
    ASSERT_EQ(port.Open(), ISerialControl::OpenOk);
    QByteArray text(2 * 1024 * 1024, 0);
    // Letters switch to upper case in every odd 4096-byte block, so a lost or repeated block of
    // one write's size changes the content, not only the length. For example, byte 4096 is 'O':
    // 4096 % 26 = 14, shifted up.
    for (qsizetype i = 0; i < text.size(); ++i) text[i] = char('a' + i % 26 + (i / 4096) % 2 * ('A' - 'a'));
    std::atomic<qsizetype> written{0};
    std::atomic<bool> stop{false};
    // The writer polls the master for room 20 ms at a time and writes up to 4096 bytes per pass.
    // The stop flag lets the main thread end it if reading times out.
    std::thread writer([&] {
        pollfd p{pty.MasterFd(), POLLOUT, 0};
        while (!stop && written < text.size()) {
            if (::poll(&p, 1, 20) <= 0) continue;
            const qsizetype at = written;
            const ssize_t n = ::write(pty.MasterFd(), text.constData() + at, size_t(std::min<qsizetype>(4096, text.size() - at)));
            if (n > 0) written += n;
        }
    });
    (void)QTest::qWaitFor([&] { return written == text.size(); }, 500);
    QByteArray got = port.Input();
    EXPECT_LE(got.size(), kMaxReadBytes);
    (void)QTest::qWaitFor([&] { got += port.Input(); return got.size() >= text.size(); }, 10000);
    stop = true;
    writer.join();
    EXPECT_TRUE(got == text) << got.size();
}

TEST_F(SerialOnPty, ReceiveEventOnlyWhileTheThresholdIsOne) {
    ASSERT_EQ(port.Open(), ISerialControl::OpenOk);
    port.OnComm = [this] {
        events.append(port.CommEvent());
        port.SetRThreshold(0);  // as the link's handler does: one event until it asks again
    };
    // Once the port holds a byte, its arrival has been handled.
    const auto held = [this](qint64 bytes) { return QTest::qWaitFor([&] { return port.InBufferCount() == bytes; }, 5000); };
    // With the threshold at 0 a byte arrives with no event. held waits until InBufferCount shows
    // the arrival was handled, so the empty check is not made too early.
    port.SetRThreshold(0);
    ASSERT_TRUE(pty.Write("a"));
    ASSERT_TRUE(held(1));
    EXPECT_TRUE(events.isEmpty());

    // At threshold 1, 'b' raises EvReceive and the handler drops the threshold to 0. 'c' therefore
    // arrives silently, leaving exactly one event, and all three bytes stay readable.
    port.SetRThreshold(1);
    ASSERT_TRUE(pty.Write("b"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !events.isEmpty(); }, 5000));
    ASSERT_TRUE(pty.Write("c"));
    ASSERT_TRUE(held(3));
    EXPECT_EQ(events, QList<int>{ISerialControl::EvReceive});
    EXPECT_EQ(ReadUntil(3), "abc");
}

TEST_F(SerialOnPty, HangUpClosesThePortOnce) {
    ASSERT_EQ(port.Open(), ISerialControl::OpenOk);
    port.SetRThreshold(1);
    pty.HangUp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !port.PortOpen(); }, 5000));
    // The carrier's loss is told once the port has been closed; Qt would otherwise report the
    // failed read on every pass of the event loop. A second close queued meanwhile runs too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.isEmpty(); }, 5000));
    // This runs the close queued meanwhile. The list must still hold a single EvCD afterwards.
    ASSERT_TRUE(test::RunQueuedCalls());
    EXPECT_EQ(events, QList<int>{ISerialControl::EvCD});
    EXPECT_EQ(port.CommEvent(), ISerialControl::EvCD);
    EXPECT_FALSE(port.CDHolding());
    // The hang-up is recorded as ErrReadFailed. The later Output on the closed port replaces it
    // with ErrPortNotOpen.
    EXPECT_EQ(port.LastErrorNumber(), ISerialControl::ErrReadFailed);
    EXPECT_EQ(port.Input(), QByteArray());
    EXPECT_FALSE(port.Output("ver\r\n"));
    EXPECT_EQ(port.LastErrorNumber(), ISerialControl::ErrPortNotOpen);
}

TEST_F(SerialOnPty, ReopensAfterAHangUpOnANewLine) {
    ASSERT_EQ(port.Open(), ISerialControl::OpenOk);
    pty.HangUp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.PortOpen(); }, 5000));

    test::PtyPair next;
    // COM3 now names a new pty, and the next Open uses it, so the device is looked up in the store
    // again at each open.
    store.Save("Tidepost", "Config", "COM3 Device", next.SlavePath());
    ASSERT_EQ(port.Open(), ISerialControl::OpenOk);
    ASSERT_TRUE(port.Output("ver\r\n"));
    EXPECT_EQ(next.ReadAtLeast(5), "ver\r\n");
}

// A port that was never opened fails writes, reads nothing and reports no carrier, with no fixture
// or device involved.
TEST(QtSerialControl, WriteToAClosedPortFails) {
    test::FakeSettingsStore store;
    QtSerialControl port(store, "Tidepost");
    EXPECT_FALSE(port.Output("ver\r\n"));
    EXPECT_EQ(port.LastErrorNumber(), ISerialControl::ErrPortNotOpen);
    EXPECT_EQ(port.Input(), QByteArray());
    EXPECT_FALSE(port.CDHolding());
}

}  // namespace
