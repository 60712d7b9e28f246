/*
 * Gives the test doubles their behaviour: each one records what the code under test asks for and
 * holds its callbacks until the test answers. A stored callback is moved out and its slot cleared
 * before it runs, so a callback that asks again is queued anew rather than lost. FakeLocation
 * keeps a list of the sources it created, and each source removes itself on destruction; running()
 * reads that list.
 */
#include "support/FakeServices.h"

#include <algorithm>

// An absent key gives nullopt, while a key stored with an empty value gives an empty string, which
// QMap::value alone could not tell apart.
std::optional<QString> FakeSettings::string(const QString& key) const {
    if (!values.contains(key)) return std::nullopt;
    return values.value(key);
}

void FakePictureChooser::answer(std::optional<QString> path) {
    if (asked.empty()) return;
    // The request leaves the queue before its callback runs, so a callback that asks again is
    // queued behind and kept; with nothing waiting the answer is dropped.
    const Asked oldest = std::move(asked.front());
    asked.pop_front();
    oldest.done(std::move(path));
}

void FakeCamera::answerAccess(bool granted) {
    if (pendingAccess.empty()) return;
    auto answer = std::move(pendingAccess.front());
    pendingAccess.pop_front();
    answer(granted);
}

void FakeCamera::returnPhoto(std::optional<TakenPhoto> photo) {
    // The slot is cleared first, so a takePhoto made from inside done stores a new callback that
    // survives.
    auto done = std::move(pendingPhoto);
    pendingPhoto = nullptr;
    if (done) done(std::move(photo));
}

std::unique_ptr<LocationSource> FakeLocation::create() {
    ++created;
    auto source = std::make_unique<FakeLocationSource>(*this);
    alive.push_back(source.get());
    return source;
}

std::vector<FakeLocationSource*> FakeLocation::running() const {
    std::vector<FakeLocationSource*> result;
    // Filters alive and keeps its order, which is creation order.
    std::copy_if(alive.begin(), alive.end(), std::back_inserter(result),
                 [](FakeLocationSource* s) { return s->isRunning; });
    return result;
}

FakeLocationSource::~FakeLocationSource() {
    // Without this, running() would follow a pointer to a destroyed source.
    std::erase(owner_.alive, this);
}

void FakeLocationSource::deliver(const LocationFix& fix,
                                 const std::optional<LocationFix>& previous) {
    // A stopped source, or one with no handler, drops the fix.
    if (isRunning && onUpdate) onUpdate(fix, previous);
}

void FakeLocationSource::fail(const QString& error) {
    if (isRunning && onError) onError(error);
}

void FakeReachability::change(Status now) {
    status = now;
    if (notify) notify();
}

bool FakeSound::play(const QString& resource, std::function<void()> finished) {
    if (!canPlay) return false;
    played << resource;
    playing = std::move(finished);
    return true;
}

void FakeSound::finish() {
    auto done = std::move(playing);
    playing = nullptr;
    if (done) done();
}

void FakeHttp::start(const HttpRequest& request, std::shared_ptr<HttpEvents> target) {
    started.push_back({request, std::move(target)});
}

std::optional<QByteArray> FakeHttp::fetch(const QUrl& url, double timeoutSeconds) {
    fetched << url;
    return onFetch ? onFetch(url, timeoutSeconds) : std::nullopt;
}
