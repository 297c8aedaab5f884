// KResampler: sample-rate conversion of 16-bit frames by a windowed-sinc low-pass filter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Converts a stream of frames pushed in pieces as if it were one signal: the filter keeps its
// history between pushes, so chunk boundaries and loop points leave no mark. The filter is a
// Kaiser-windowed sinc with its cut-off below the lower of the two Nyquist frequencies,
// evaluated from a table of 512 phases with linear interpolation between them. Equal rates
// pass frames through unchanged.
class KResampler {
 public:
  struct Filter;

  // Sets the layout and forgets all input.
  void configure(int32_t channels, uint32_t inputRate, uint32_t outputRate);
  // Forgets all input, keeping the layout.
  void reset();
  bool isPassthrough() const { return inputRate_ == outputRate_; }
  int32_t channels() const { return channels_; }

  void push(const int16_t *frames, size_t count);
  // The input has ended: the last frames come out on the next pulls, and no more after them.
  void finish();
  bool finished() const { return finished_; }
  // Output frames that can be pulled now.
  size_t available() const;
  // Writes up to maxFrames frames; returns how many.
  size_t pull(int16_t *out, size_t maxFrames);

  // Output frames that count input frames become (rounded up).
  static uint64_t outputFramesFor(uint64_t count, uint32_t inputRate, uint32_t outputRate);

 private:
  void compact();

  int32_t channels_ = 2;
  uint32_t inputRate_ = 44100, outputRate_ = 44100;
  std::shared_ptr<const Filter> filter_;
  std::vector<float> input_;      // interleaved frames, the filter's history first
  uint64_t position_ = 0;         // 32.32 fixed point, in frames of input_
  uint64_t step_ = 0;             // input frames per output frame, 32.32
  uint64_t pushed_ = 0, produced_ = 0;
  bool finished_ = false;
  size_t passRead_ = 0;           // passthrough: frames of input_ already pulled
};
