/*
 * Runs the app as a separate process against a local inspection server for scenario tests. The
 * constructor starts the server with the demo configuration and writes a parameter file pointing
 * at its port, so both are ready before any run; the destructor stops the server. run and
 * startUntil pass the scenario, the home folder and that parameter file, plus any options the
 * scenario declares on "# app:" lines. storedCase reads back the single case the app saved under
 * the home folder.
 */
#include "AppRun.h"

#include "support/ParameterFileText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

// A whole run gets 120 seconds; after that the app is killed.
constexpr int kRunCapMs = 120 * 1000;

// Each line starting with "# app:" adds the words after its six-character prefix, split on
// whitespace: "# app: --a  --b" gives {"--a", "--b"}. An unreadable file gives no options.
QStringList appOptionsOf(const QString& scenarioFile) {
    QFile file(scenarioFile);
    QStringList options;
    if (!file.open(QIODevice::ReadOnly)) return options;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (line.startsWith(QStringLiteral("# app:")))
            options << line.mid(6).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    return options;
}

} // namespace

AppRunFixture::AppRunFixture() {
    server = std::make_unique<InspectionServer>(demoConfig());
    // A port of zero or below means the server did not start, and the fixture fails at
    // construction.
    const int port = server->start();
    if (port <= 0) throw std::runtime_error("cannot start the stand-in server");
    pointAt(QStringLiteral("127.0.0.1:%1").arg(port));
}

ServerConfig AppRunFixture::demoConfig() {
    const ConfigReading reading =
        loadServerConfig(INSPECTOR_SOURCE_DIR "/tools/inspection-server/demo-config.json");
    if (!reading.config) throw std::runtime_error("cannot read the demo configuration");
    return *reading.config;
}

void AppRunFixture::pointAt(const QString& serverIp) const {
    QFile parameters(dir.filePath("Parameters.plist"));
    // Opening for writing replaces any earlier parameter file; a write returns -1 on failure.
    if (!parameters.open(QIODevice::WriteOnly) ||
        parameters.write(parameterFileText(serverIp, "1.0")) < 0)
        throw std::runtime_error("cannot write the parameter file");
}

AppRunFixture::~AppRunFixture() {
    server->stop();
}

QString AppRunFixture::writeScenario(const QString& text, const QString& name) const {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write the scenario");
    return path;
}

bool AppRunFixture::startUntil(QProcess& app, const QString& scenarioFile, const QString& reached,
                               QProcessEnvironment env) const {
    // The environment comes from the caller, and unlike run no offscreen platform or screenshot
    // folder is added; the scenario's options follow the fixed ones.
    app.setProcessEnvironment(env);
    app.start(INSPECTOR_APP, QStringList{"--scenario", scenarioFile, "--home", home(),
                                         "--parameters", dir.filePath("Parameters.plist")} +
                                 appOptionsOf(scenarioFile));
    // The app gets 10 seconds to start.
    if (!app.waitForStarted(10000)) return false;
    QString out;
    QElapsedTimer clock;
    clock.start();
    // Reads until the marker appears, 60 seconds pass or the app exits. Output accumulates so a
    // marker split across reads is still found, and on success the app is left running for the
    // caller.
    while (!out.contains(reached) && clock.elapsed() < 60000 && app.state() == QProcess::Running) {
        app.waitForReadyRead(500);
        out += QString::fromUtf8(app.readAllStandardOutput());
    }
    return out.contains(reached);
}

StoredCase AppRunFixture::storedCase() const {
    const QString documents = QDir(home()).filePath("Documents");
    const CaseListRead read = readCaseList(waitingReportPath(documents));
    StoredCase stored;
    // Exactly one stored case is required; otherwise the error gives the count or the read error,
    // and the photos carry the same error.
    if (!read.cases || read.cases->size() != 1) {
        stored.error =
            read.cases ? QStringLiteral("%1 cases stored").arg(read.cases->size()) : read.error;
        stored.photos.error = stored.error;
        return stored;
    }
    stored.record = read.cases->at(0);
    stored.photos = readPhotosOf(documents, *stored.record);
    return stored;
}

AppRun AppRunFixture::run(const QString& scenarioFile, QStringList options) const {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the app run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    app.setProcessEnvironment(env);
    // Here the scenario's options come before the fixed ones, the reverse of startUntil.
    options << appOptionsOf(scenarioFile) << "--scenario" << scenarioFile << "--home" << home()
            << "--parameters" << dir.filePath("Parameters.plist") << "--screenshots" << shots();
    app.start(INSPECTOR_APP, options);
    AppRun result;
    // On timeout, or when the app does not exit normally, the status keeps its default value.
    if (!app.waitForFinished(kRunCapMs)) {
        app.kill();
        app.waitForFinished();
    } else if (app.exitStatus() == QProcess::NormalExit) {
        result.status = app.exitCode();
    }
    // Output is read only once the process has finished or been killed.
    result.out = QString::fromUtf8(app.readAllStandardOutput());
    result.err = QString::fromUtf8(app.readAllStandardError());
    return result;
}
