// Windowed-sinc resampling: filter tables (shared between resamplers of the same rates) and
// the polyphase evaluation.
#include "engine/sound/resampler.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

struct KResampler::Filter {
  static constexpr int32_t kPhaseBits = 9;
  static constexpr int32_t kPhases = 1 << kPhaseBits;
  int32_t taps = 0;  // even; output at position p reads frames floor(p) - taps/2 + 1 ... floor(p) + taps/2
  std::vector<float> weights;  // (kPhases + 1) rows of taps
};

namespace {

constexpr double kZeroCrossings = 32.0;  // on each side of the centre, at the cut-off
constexpr double kPassFraction = 0.90;   // cut-off as a fraction of the lower Nyquist frequency
constexpr double kKaiserBeta = 8.6;      // stop band about 85 dB down
constexpr double kPi = 3.14159265358979323846;

// Modified Bessel function of the first kind, order 0 (its series converges quickly here).
double besselI0(double x) {
  double sum = 1.0, term = 1.0, quarter = x * x / 4.0;
  for (int k = 1; k < 50; k++) {
    term *= quarter / (static_cast<double>(k) * k);
    sum += term;
    if (term < sum * 1e-12) break;
  }
  return sum;
}

std::shared_ptr<const KResampler::Filter> makeFilter(uint32_t inputRate, uint32_t outputRate) {
  auto filter = std::make_shared<KResampler::Filter>();
  // Cut-off in cycles per input frame.
  double cutoff = 0.5 * kPassFraction * std::min(1.0, static_cast<double>(outputRate) / inputRate);
  double halfWidth = kZeroCrossings / (2.0 * cutoff);
  int32_t half = static_cast<int32_t>(std::ceil(halfWidth));
  filter->taps = 2 * half;
  filter->weights.resize(static_cast<size_t>(KResampler::Filter::kPhases + 1) * filter->taps);
  double norm = besselI0(kKaiserBeta);
  for (int32_t k = 0; k <= KResampler::Filter::kPhases; k++) {
    double fraction = static_cast<double>(k) / KResampler::Filter::kPhases;
    float *row = &filter->weights[static_cast<size_t>(k) * filter->taps];
    double sum = 0.0;
    for (int32_t j = 0; j < filter->taps; j++) {
      double d = j - half + 1 - fraction;  // distance of tap j from the output position
      double x = 2.0 * cutoff * d;
      double sinc = std::fabs(x) < 1e-12 ? 1.0 : std::sin(kPi * x) / (kPi * x);
      double r = d / halfWidth;
      double window = std::fabs(r) >= 1.0 ? 0.0 : besselI0(kKaiserBeta * std::sqrt(1.0 - r * r)) / norm;
      double w = 2.0 * cutoff * sinc * window;
      row[j] = static_cast<float>(w);
      sum += w;
    }
    // Every phase passes a constant signal at exactly unit gain.
    for (int32_t j = 0; j < filter->taps; j++) row[j] = static_cast<float>(row[j] / sum);
  }
  return filter;
}

// Filters are made once per pair of rates and shared between sample loads and streams.
std::shared_ptr<const KResampler::Filter> filterFor(uint32_t inputRate, uint32_t outputRate) {
  static std::mutex lock;
  static std::map<std::pair<uint32_t, uint32_t>, std::shared_ptr<const KResampler::Filter>> filters;
  std::lock_guard<std::mutex> guard(lock);
  // Games use a handful of rates; odd files cannot make the table grow without end (filters in
  // use live on in their resamplers).
  if (filters.size() >= 16 && !filters.count({inputRate, outputRate})) filters.clear();
  auto &slot = filters[{inputRate, outputRate}];
  if (!slot) slot = makeFilter(inputRate, outputRate);
  return slot;
}

int16_t toSample(float value) {
  float rounded = value + (value >= 0.0f ? 0.5f : -0.5f);
  if (rounded >= 32767.0f) return 32767;
  if (rounded <= -32768.0f) return -32768;
  return static_cast<int16_t>(rounded);
}

}  // namespace

uint64_t KResampler::outputFramesFor(uint64_t count, uint32_t inputRate, uint32_t outputRate) {
  return (count * outputRate + inputRate - 1) / inputRate;
}

void KResampler::configure(int32_t channels, uint32_t inputRate, uint32_t outputRate) {
  channels_ = channels;
  inputRate_ = inputRate;
  outputRate_ = outputRate;
  filter_ = isPassthrough() ? nullptr : filterFor(inputRate, outputRate);
  step_ = (static_cast<uint64_t>(inputRate) << 32) / outputRate;
  reset();
}

void KResampler::reset() {
  input_.clear();
  pushed_ = produced_ = 0;
  finished_ = false;
  passRead_ = 0;
  position_ = 0;
  if (filter_) {
    // History of silence before the first frame, which the first output is centred on.
    int32_t history = filter_->taps / 2 - 1;
    input_.assign(static_cast<size_t>(history) * channels_, 0.0f);
    position_ = static_cast<uint64_t>(history) << 32;
  }
}

void KResampler::push(const int16_t *frames, size_t count) {
  if (finished_ || count == 0) return;
  size_t at = input_.size();
  input_.resize(at + count * channels_);
  for (size_t i = 0; i < count * channels_; i++) input_[at + i] = frames[i];
  pushed_ += count;
}

void KResampler::finish() {
  if (finished_) return;
  if (filter_) input_.resize(input_.size() + static_cast<size_t>(filter_->taps / 2 + 1) * channels_, 0.0f);
  finished_ = true;
}

size_t KResampler::available() const {
  size_t frames = input_.size() / channels_;
  if (!filter_) return frames - passRead_;
  uint64_t wanted = finished_ ? outputFramesFor(pushed_, inputRate_, outputRate_) : UINT64_MAX;
  size_t half = static_cast<size_t>(filter_->taps / 2);
  // Outputs whose last tap lies within the input.
  if (frames <= half) return 0;
  uint64_t last = static_cast<uint64_t>(frames - half) << 32;  // positions below this are computable
  if (position_ >= last) return 0;
  uint64_t count = (last - position_ + step_ - 1) / step_;
  return static_cast<size_t>(std::min(count, wanted - produced_));
}

size_t KResampler::pull(int16_t *out, size_t maxFrames) {
  size_t count = std::min(maxFrames, available());
  if (!filter_) {
    const float *from = input_.data() + passRead_ * channels_;
    for (size_t i = 0; i < count * channels_; i++) out[i] = static_cast<int16_t>(from[i]);
    passRead_ += count;
    produced_ += count;
    compact();
    return count;
  }
  const int32_t taps = filter_->taps, half = taps / 2;
  constexpr int32_t kFractionBits = 32 - Filter::kPhaseBits;
  for (size_t i = 0; i < count; i++) {
    uint64_t whole = position_ >> 32;
    uint32_t fraction = static_cast<uint32_t>(position_);
    uint32_t phase = fraction >> kFractionBits;
    float blend = static_cast<float>(fraction & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
    const float *a = &filter_->weights[static_cast<size_t>(phase) * taps];
    const float *b = a + taps;
    const float *x = &input_[(whole - half + 1) * channels_];
    if (channels_ == 1) {
      float sum = 0.0f;
      for (int32_t j = 0; j < taps; j++) sum += x[j] * (a[j] + blend * (b[j] - a[j]));
      out[i] = toSample(sum);
    } else {
      float left = 0.0f, right = 0.0f;
      for (int32_t j = 0; j < taps; j++) {
        float w = a[j] + blend * (b[j] - a[j]);
        left += x[2 * j] * w;
        right += x[2 * j + 1] * w;
      }
      out[2 * i] = toSample(left);
      out[2 * i + 1] = toSample(right);
    }
    position_ += step_;
  }
  produced_ += count;
  compact();
  return count;
}

// Drops input no later output can reach, once enough has piled up to make the move worth it.
void KResampler::compact() {
  size_t drop;
  if (!filter_) {
    drop = passRead_;
  } else {
    uint64_t whole = position_ >> 32;
    uint64_t first = whole + 1 >= static_cast<uint64_t>(filter_->taps / 2) ? whole + 1 - filter_->taps / 2 : 0;
    drop = static_cast<size_t>(first);
  }
  if (drop < 4096) return;
  input_.erase(input_.begin(), input_.begin() + drop * channels_);
  if (filter_) {
    position_ -= static_cast<uint64_t>(drop) << 32;
  } else {
    passRead_ -= drop;
  }
}
