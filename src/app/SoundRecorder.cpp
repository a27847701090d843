/*
 * Install opens the file, gives the mixer backend the loaded clips and hooks the end of each
 * frame; MixFor then turns frame time into samples, and Finish closes the file.
 */
#include "app/SoundRecorder.h"

#include <algorithm>

#include "data/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/loop/Engine.h"

namespace app {

SoundRecorder* SoundRecorder::Install(engine::Engine& engine, const std::string& path, std::ostream& err) {
    std::unique_ptr<SoundRecorder> recorder(new SoundRecorder());
    if (!recorder->file_.Open(path, recorder->mixer_.sampleRate())) {
        err << "chamber-run: cannot write " << path << "\n";
        return nullptr;
    }
    recorder->path_ = path;
    recorder->backend_.AddClips(engine.Service<data::Resources>().LoadAllAssets<engine::AudioClip>());
    // Taken before the move below empties the unique_ptr; the hook and the caller both use it.
    SoundRecorder* raw = recorder.get();
    // The engine owns the recorder until it goes, and ticks no frame after that.
    engine.AddPhaseHook(engine::FramePhase::EndOfFrame, [raw, &engine] {
        raw->MixFor(static_cast<double>(engine.time().unscaledDeltaTime));
    });
    engine.Service<engine::AudioOutput>().Use(std::move(recorder));
    return raw;
}

void SoundRecorder::MixFor(double seconds) {
    // The fraction left over carries to the next frame, so rounding doesn't add up. At 48000 Hz,
    // 0.05 s owes 2400 frames, mixed as 1024, 1024 and 352.
    owed_ += seconds * mixer_.sampleRate();
    while (owed_ >= 1.0) {
        const int frames = static_cast<int>(std::min(owed_, static_cast<double>(kBlockFrames)));
        mixer_.Mix(block_, frames);
        if (!file_.Write(block_, frames)) writeFailed_ = true;
        owed_ -= frames;
    }
}

bool SoundRecorder::Finish(std::ostream& err) {
    // Close comes first in the test, so the file is closed even when an earlier write failed.
    if (!file_.Close() || writeFailed_) {
        err << "chamber-run: cannot write " << path_ << "\n";
        return false;
    }
    return true;
}

}  // namespace app
