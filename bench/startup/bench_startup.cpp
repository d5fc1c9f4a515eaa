// Start-up of the real program: time from starting the process to its first drawn frame, and
// its resident memory at that moment (the splash view is showing). Each run starts in a fresh
// home folder (first start: data folder, log and cache are made) and then once more in the same
// home (second start). Run under Xvfb with QT_QPA_PLATFORM=xcb for a real window, or offscreen.
//
//   bench_startup [runs]

#include "benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

struct Sample
{
    double firstFrameMs {0};
    double rssMb {0};
};

double residentMb(qint64 pid)
{
    return std::max<qint64>(0, vlywallet::bench::ProcStatusKb("VmRSS", pid)) / 1024.0;
}

bool runOnce(const QString &home, const QString &work, Sample &sample)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(VLY_APP), QStringList());
    QByteArray output;
    while (!output.contains("First frame shown")) {
        if (clock.elapsed() > 30000 || !process.waitForReadyRead(30000)) {
            std::fprintf(stderr, "no first frame:\n%s\n", output.constData());
            process.kill();
            process.waitForFinished();
            return false;
        }
        output += process.readAll();
    }
    sample.firstFrameMs = clock.nsecsElapsed() / 1e6;
    sample.rssMb = residentMb(process.processId());
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    process.waitForFinished(10000);
    return true;
}

void report(const char *label, std::vector<Sample> samples)
{
    if (samples.empty()) {
        return;
    }
    std::sort(samples.begin(), samples.end(),
              [](const Sample &a, const Sample &b) { return a.firstFrameMs < b.firstFrameMs; });
    const Sample &median = samples[samples.size() / 2];
    double rssMax = 0;
    for (const Sample &s : samples) {
        rssMax = std::max(rssMax, s.rssMb);
    }
    std::printf("%-13s first frame: median %.0f ms (min %.0f, max %.0f); RSS at first frame: median %.1f MB, "
                "max %.1f MB (%zu runs)\n",
                label, median.firstFrameMs, samples.front().firstFrameMs, samples.back().firstFrameMs,
                median.rssMb, rssMax, samples.size());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    std::vector<Sample> first;
    std::vector<Sample> second;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir home;
        QTemporaryDir work;
        QSettings settings(work.path() + QStringLiteral("/config.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Electrum/Unsecure"), QStringLiteral("http://127.0.0.1:1"));
        settings.sync();
        Sample sample;
        if (runOnce(home.path(), work.path(), sample)) {
            first.push_back(sample);
        }
        if (runOnce(home.path(), work.path(), sample)) {
            second.push_back(sample);
        }
    }
    std::printf("platform: %s\n",
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "default" : qgetenv("QT_QPA_PLATFORM").constData());
    report("first start", first);
    report("second start", second);
    return first.empty() ? 1 : 0;
}
