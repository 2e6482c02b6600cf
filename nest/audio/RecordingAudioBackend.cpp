// The recording backend: a log of calls plus the state they leave.
#include "nest/audio/RecordingAudioBackend.h"

namespace nest {

namespace {
// Logs calls in records_ and, beside that, updates the state they would leave on a device. The two
// are independent: clearing the log keeps tunes and effects playing, and stopping effects keeps
// their log entries. Questions about what was started read the log, those about what sounds now
// read the live state.
std::string bareName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

RecordingAudioBackend::Record& RecordingAudioBackend::add(Kind kind) {
    records_.push_back(Record{kind, {}, {}});
    // The reference holds only until the next add, which may move the records; callers fill it in
    // at once.
    return records_.back();
}

void RecordingAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    Record& r = add(Kind::PlayMusic);
    // The part after the last slash: "sounds/hit.ogg" becomes "hit.ogg", and a name without a
    // slash stays whole.
    r.file = bareName(fullPath);
    r.fullPath = fullPath;
    r.loop = loop;
    musicFile_ = r.file;
    musicLoop_ = loop;
    // A new tune starts unpaused even if the one before was paused. The replaced tune gets no
    // StopMusic record.
    musicPaused_ = false;
}

void RecordingAudioBackend::stopMusic() {
    add(Kind::StopMusic);
    musicFile_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    add(Kind::PauseMusic);
    // Without a tune there is nothing to pause, so the flag stays false although the call is
    // logged.
    musicPaused_ = !musicFile_.empty();
}

void RecordingAudioBackend::resumeMusic() {
    add(Kind::ResumeMusic);
    musicPaused_ = false;
}

bool RecordingAudioBackend::isMusicPlaying() { return !musicFile_.empty() && !musicPaused_; }

void RecordingAudioBackend::setMusicVolume(float volume) {
    add(Kind::MusicVolume).volume = volume;
    musicVolume_ = volume;
}

unsigned RecordingAudioBackend::playEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                                           float gain) {
    // Skips 0 when the counter wraps, because 0 means that nothing plays.
    if (++lastId_ == 0) ++lastId_;
    Record& r = add(Kind::PlayEffect);
    r.file = bareName(fullPath);
    r.fullPath = fullPath;
    r.id = lastId_;
    r.loop = loop;
    r.pitch = pitch;
    r.pan = pan;
    r.gain = gain;
    playing_[lastId_] = Effect{r.file, fullPath, loop};
    return lastId_;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    Record& r = add(Kind::StopEffect);
    r.id = id;
    // An unknown or already stopped id is still logged, with an empty file name. The names are
    // copied before erase destroys the entry.
    if (auto it = playing_.find(id); it != playing_.end()) {
        r.file = it->second.file;
        r.fullPath = it->second.fullPath;
        r.loop = it->second.loop;
        playing_.erase(it);
    }
}

void RecordingAudioBackend::pauseAllEffects() {
    add(Kind::PauseAllEffects);
    effectsPaused_ = true;
}

void RecordingAudioBackend::resumeAllEffects() {
    add(Kind::ResumeAllEffects);
    effectsPaused_ = false;
}

void RecordingAudioBackend::stopAllEffects() {
    add(Kind::StopAllEffects);
    // lastId_ is not reset, so later effects don't reuse the ids just stopped.
    playing_.clear();
    effectsPaused_ = false;
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    add(Kind::EffectsVolume).volume = volume;
    effectsVolume_ = volume;
}

std::vector<std::string> RecordingAudioBackend::playingLoops() const {
    std::vector<std::string> names;
    // The map is sorted by id; a file looping twice is listed twice.
    for (const auto& [id, effect] : playing_)
        if (effect.loop) names.push_back(effect.file);
    return names;
}

std::vector<std::string> RecordingAudioBackend::playedEffects() const {
    std::vector<std::string> names;
    for (const auto& r : records_)
        if (r.kind == Kind::PlayEffect) names.push_back(r.file);
    return names;
}

int RecordingAudioBackend::timesPlayed(const std::string& file) const {
    int n = 0;
    for (const auto& r : records_) n += r.kind == Kind::PlayEffect && r.file == file;
    return n;
}

bool RecordingAudioBackend::isLooping(const std::string& file) const {
    for (const auto& [id, effect] : playing_)
        if (effect.loop && effect.file == file) return true;
    return false;
}

} // namespace nest
