// Start-up: `zj --quit` (the real program, with its real start: the splash setting, the window, its first
// show, ended from the event loop) against a minimal Qt program that shows a main window with ten menus of
// twenty commands and ends the same way. Both run as processes of their own on the offscreen platform, in
// turns so that the machine's load falls on both alike, in scratch folders as a fresh user's would be; the
// first start of each is a warm-up that fills the folders and the disk cache, and is not counted.
//   bench_startup [runs]     (default 11)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
struct TProgram {
    const char* Name;
    QString Path;
    QStringList Arguments;
    std::vector<double> Milliseconds;
};

// One start to its end, in milliseconds; negative when the program failed.
double TimeOneStart(const TProgram& program, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program.Path, program.Arguments);
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000)) {
        std::fprintf(stderr, "%s did not run: %s\n", program.Name, qPrintable(process.errorString()));
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const QByteArray said = process.readAll();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || said.contains("already active")) {
        std::fprintf(stderr, "%s failed (exit %d): %s\n", program.Name, process.exitCode(), said.constData());
        return -1;
    }
    return ms;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const QDir here(QCoreApplication::applicationDirPath());
    std::vector<TProgram> programs = {
        {"zj --quit", here.absoluteFilePath(QStringLiteral("../zj")), {QStringLiteral("--quit")}, {}},
        {"minimal Qt window", here.absoluteFilePath(QStringLiteral("startup_reference")), {}, {}},
    };
    for (const TProgram& program : programs)
        if (!QFile::exists(program.Path)) {
            std::fprintf(stderr, "%s is missing: build the release tree first\n", qPrintable(program.Path));
            return 1;
        }

    // A runtime folder of its own, so that no other running copy makes zj end at once as "already active".
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir(scratch.path()).mkdir(QStringLiteral("runtime")) ||
        !QFile::setPermissions(scratch.filePath(QStringLiteral("runtime")),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("ZJ_CONFIG_DIR"), scratch.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("ZJ_DATA_DIR"), scratch.filePath(QStringLiteral("data")));

    for (TProgram& program : programs) {
        const double warmUp = TimeOneStart(program, environment);
        if (warmUp < 0)
            return 1;
        std::printf("%-20s first start (not counted): %8.1f ms\n", program.Name, warmUp);
    }
    for (int run = 0; run < runs; ++run)
        for (TProgram& program : programs) {
            const double ms = TimeOneStart(program, environment);
            if (ms < 0)
                return 1;
            program.Milliseconds.push_back(ms);
        }

    std::printf("%-20s %6s %10s %10s %10s\n", "program", "runs", "median ms", "min ms", "max ms");
    for (const TProgram& program : programs)
        std::printf("%-20s %6d %10.1f %10.1f %10.1f\n", program.Name, runs, Median(program.Milliseconds),
                    *std::min_element(program.Milliseconds.begin(), program.Milliseconds.end()),
                    *std::max_element(program.Milliseconds.begin(), program.Milliseconds.end()));
    const double ratio = Median(programs[0].Milliseconds) / Median(programs[1].Milliseconds);
    std::printf("zj --quit / minimal Qt window (medians): %.2fx (goal: at most 2.5x)\n", ratio);
    return 0;
}
