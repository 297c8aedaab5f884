// The scene file reader: lines, tags and the reader's state (current element, group, track,
// pending initial value and polygon), with a problem noted for everything it skips.
#include "scene/scene_file.h"

#include <cstring>

#include "core/line_reader.h"
#include "core/numbers.h"
#include "media/resource_cache.h"
#include "scene/scene_records.h"
#include "scene/scene_registry.h"

namespace {

// Reads a scene file's text into records of the target scene, one line at a time. Each line is a
// one-character tag and a value. An O line closes the element before it and starts a new one, and
// most other tags then apply to that current element. A track header such as X or r marks a slot
// that takes the next K line's value as its initial value; with a count of 2 or more it also opens
// a track that gathers keys until the next header or element. q, Q, u and v lines fill polygon
// drafts, which become pool arrays when the element closes.
const char *kHoverSuffix = "_h";

// A tag as a problem names it: itself when printable, else its byte in hexadecimal.
std::string tagName(char tag) {
  // Space (32) and DEL (127) fall outside the printable test. A byte such as 200 is named from its
  // two nibbles, 12 and 8, giving "\xC8".
  if (tag > 32 && tag < 127) return std::string(1, tag);
  static const char kDigits[] = "0123456789ABCDEF";
  unsigned char byte = static_cast<unsigned char>(tag);
  return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// A polygon as the file gives it; its points become a pool array when the element ends.
struct PolygonDraft {
  int32_t pointCount = -1;  // -1 until its Q line
  // Sized to the point count when its Q line is read; later u and v lines fill these slots in
  // order.
  std::vector<HoPoint> points;
};

// Holds the state that links one line to the next while a single read call runs.
class Reader {
 public:
  Reader(HoSceneRegistry &registry, HoScene *target, const HoScene *source, HoSceneFileNotes *notes)
      : registry_(registry), target_(target), source_(source), notes_(notes) {}

  void read(const char *text, size_t size);

 private:
  void line(const char *start, size_t length);
  void tag(char name, const char *value);
  void element(const char *value);
  void image(const char *value);
  void text(const char *value);
  void frames(char name, const char *value);
  void trackHeader(HoValue *slot, float scale, const char *value);
  void key(const char *value);
  void polygons(const char *value);
  void polygon(const char *value);
  void point(char name, const char *value);
  void group(const char *value);
  void member(const char *value);
  void closeTrack();
  void closeElement();
  void problem(std::string what);

  HoSceneRegistry &registry_;
  HoScene *target_;
  const HoScene *source_;
  HoSceneFileNotes *notes_;
  int32_t lineNumber_ = 0;
  HoElement *element_ = nullptr;
  HoElementGroup *group_ = nullptr;
  HoTrack *track_ = nullptr;
  int32_t trackRoom_ = 0;  // keys the header declared
  // Keys gathered for the open track; closeTrack copies them into pool arrays.
  std::vector<int32_t> times_;
  std::vector<float> values_;
  // The slot waiting for its initial value; it is cleared after one key, at the next header, or
  // when the element closes.
  HoValue *pending_ = nullptr;
  // 1/255 for the colour headers, so a key of 255 stores 1.
  float pendingScale_ = 1.0f;
  int32_t declaredPolygons_ = -1;  // -1 until a q line
  std::vector<PolygonDraft> polygons_;
  // The number of Q lines read since the q line; the polygon being filled is polygonIndex_ - 1.
  int32_t polygonIndex_ = 0;
  int32_t pointIndex_ = 0;
};

// Fields separated by runs of spaces.
std::vector<std::string> fields(const char *value, size_t most) {
  // At most `most` fields are kept and any text after them is ignored; "  1  2.5 " gives "1" and
  // "2.5".
  std::vector<std::string> out;
  const char *c = value;
  while (*c && out.size() < most) {
    while (*c == ' ') c++;
    const char *start = c;
    while (*c && *c != ' ') c++;
    if (c > start) out.emplace_back(start, static_cast<size_t>(c - start));
  }
  return out;
}

float realField(const std::vector<std::string> &list, size_t index, float fallback) {
  // A missing field takes the fallback, so short T and G lines keep their defaults.
  return index < list.size() ? parseReal(list[index].c_str()) : fallback;
}

int32_t integerField(const std::vector<std::string> &list, size_t index, int32_t fallback) {
  return index < list.size() ? parseInteger(list[index].c_str()) : fallback;
}

// Sheet columns or rows from a frame size given as a fraction of the picture. A count that
// does not fit the 8-bit field would make no frames at all; it is held within 1 to 255.
uint8_t frameCount(float fraction, bool *clamped) {
  // A zero, negative or NaN fraction gives 1 and leaves *clamped untouched. Otherwise 0.25 rounds
  // to 4, and 0.003 gives 333, which is held at 255 and reported.
  if (!(fraction > 0.0f)) return 1;
  int32_t count = roundToInteger(1.0 / fraction);
  *clamped = count < 1 || count > 255;
  return static_cast<uint8_t>(count < 1 ? 1 : count > 255 ? 255 : count);
}

}  // namespace

void splitElementName(const std::string &value, std::string &name, std::string &file) {
  // Without a colon, the name and the file both start as the whole value. For example,
  // "lamp.png|lit" gives the name "lamp|lit", because the erase stops at the bar.
  size_t colon = value.find(':');
  name = colon == std::string::npos ? value : value.substr(0, colon);
  file = colon == std::string::npos ? value : value.substr(colon + 1);
  size_t dot = name.find('.');
  if (dot != std::string::npos) {
    size_t bar = name.find('|', dot);
    name.erase(dot, bar == std::string::npos ? std::string::npos : bar - dot);
  }
  size_t bar = file.find('|');
  if (bar != std::string::npos) {
    size_t extension = file.find('.', bar);
    file.erase(bar, extension == std::string::npos ? std::string::npos : extension - bar);
  }
}

void readSceneText(HoSceneRegistry &registry, HoScene *target, const HoScene *source, const char *text,
                   size_t size, HoSceneFileNotes *notes) {
  if (!target || !text) return;
  // With no source, image paths resolve against the target's own folder.
  Reader(registry, target, source ? source : target, notes).read(text, size);
}

// A line is acted on when its CR or LF is reached; CR LF ends one line for the count.
void Reader::read(const char *text, size_t size) {
  size_t start = 0;
  for (size_t i = 0; i < size; i++) {
    char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lineNumber_++;
    line(text + start, i - start);
    // Skipping the LF of a CR LF pair keeps it from ending a second, empty line and counting an
    // extra line number.
    if (c == '\r' && i + 1 < size && text[i + 1] == '\n') i++;
    start = i + 1;
  }
  // Text after the last line end is only checked for non-space characters so it can be reported;
  // it is never applied.
  if (start < size) {
    lineNumber_++;
    for (size_t i = start; i < size; i++) {
      if (text[i] != ' ') {
        problem("last line has no line end and is not applied");
        break;
      }
    }
  }
  // Without this, the last element's open track and its polygon drafts would never become records.
  closeElement();
}

void Reader::line(const char *start, size_t length) {
  size_t at = 0;
  while (at < length && start[at] == ' ') at++;
  if (at == length) return;
  char name = start[at++];
  while (at < length && start[at] == ' ') at++;
  size_t valueLength = length - at;
  // kSceneValueSize is 255, which matches the wording of the problem.
  if (valueLength > kSceneValueSize) {
    problem("line longer than 255 characters after its tag; the rest is dropped");
    valueLength = kSceneValueSize;
  }
  // Covers a tag alone on its line, including one followed only by spaces.
  if (valueLength == 0) {
    problem("tag " + tagName(name) + " without a value");
    return;
  }
  std::string value(start + at, valueLength);
  tag(name, value.c_str());
}

void Reader::problem(std::string what) {
  if (notes_) notes_->problems.push_back({lineNumber_, std::move(what)});
}

void Reader::tag(char name, const char *value) {
  if (name == 'O') return element(value);
  if (name == 'C') return group(value);
  if (name == 'c') return member(value);
  // strchr also finds the string's terminating zero, so a zero byte would pass without the
  // explicit check.
  if (!std::strchr("PIWHUVFTtGdfwhsmXYZRSABErgbKqQuv", name) || name == 0) {
    return problem("unknown tag " + tagName(name));
  }
  // Every tag past this point writes to the current element, so a file must start its records with
  // an O line.
  if (!element_) return problem(std::string("tag ") + name + " before any O line");
  HoElement *e = element_;
  switch (name) {
    case 'P':
      e->parentName = registry_.intern(value);
      if (notes_) notes_->parents.push_back({e, lineNumber_});
      return;
    case 'I':
      return image(value);
    case 'W':
      e->width = parseReal(value);
      return;
    case 'H':
      e->height = parseReal(value);
      return;
    case 'U':
      return e->anchorX.setNumber(parseReal(value));
    case 'V':
      return e->anchorY.setNumber(parseReal(value));
    case 'F':
      // Reads up to nine characters, where '1' gives 1 and any other character 0; a shorter value
      // leaves the remaining entries unchanged.
      for (int32_t i = 0; i < 9 && value[i]; i++) e->placement[i] = value[i] == '1' ? 1 : 0;
      return;
    case 'T': {
      std::vector<std::string> list = fields(value, 3);
      // The defaults are 0 strips, speed 1 and amplitude 0.5.
      e->waveStrips = integerField(list, 0, 0);
      e->waveSpeed = realField(list, 1, 1.0f);
      e->waveAmplitude = realField(list, 2, 0.5f);
      return;
    }
    case 't':
      return e->text.textKey.setText(registry_.intern(value));
    case 'G':
      return text(value);
    case 'd':
    case 'f':
    case 'w':
    case 'h':
    case 's':
    case 'm':
      return frames(name, value);
    case 'X':
      return trackHeader(&e->x, 1.0f, value);
    case 'Y':
      return trackHeader(&e->y, 1.0f, value);
    case 'Z':
      return trackHeader(&e->z, 1.0f, value);
    case 'R':
      return trackHeader(&e->sx, 1.0f, value);
    case 'S':
      return trackHeader(&e->sy, 1.0f, value);
    case 'A':
      return trackHeader(&e->angle, 1.0f, value);
    case 'B':
      return trackHeader(&e->baseAlpha, 1.0f, value);
    case 'E':
      return trackHeader(&e->emission, 1.0f, value);
    case 'r':
      return trackHeader(&e->red, 1.0f / 255.0f, value);
    case 'g':
      return trackHeader(&e->green, 1.0f / 255.0f, value);
    case 'b':
      return trackHeader(&e->blue, 1.0f / 255.0f, value);
    case 'K':
      return key(value);
    case 'q':
      return polygons(value);
    case 'Q':
      return polygon(value);
    // Only u and v reach this point, because the tag list was checked above.
    default:
      return point(name, value);
  }
}

void Reader::element(const char *value) {
  // Closing first attaches the pending track and polygons to the previous element rather than the
  // new one.
  closeElement();
  std::string name, file;
  splitElementName(value, name, file);
  element_ = registry_.createElement(target_, name.c_str());
  element_->fileName = registry_.intern(file.c_str());
}

// The hover picture is the same path with "_h" before the file name's extension.
void Reader::image(const char *value) {
  std::string path = value;
  // A bare file name is placed under source's folder, while any path containing a slash is used as
  // given.
  if (path.find('/') == std::string::npos) path = std::string(source_->folder) + "/" + path;
  std::string hover = path;
  size_t dot = hover.rfind('.');
  size_t slash = hover.rfind('/');
  // The suffix goes before a dot only when the dot is in the file name: "room/door.png" becomes
  // "room/door_h.png", and a name without a dot keeps the same path.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) hover.insert(dot, kHoverSuffix);
  HoImage *image = registry_.newImage();
  image->path = registry_.intern(path.c_str());
  if (HoResourceCache *cache = registry_.resourceCache()) {
    image->texture = cache->getTexture(image->path);
    image->hoverTexture = cache->getTexture(hover.c_str());
  }
  element_->image = image;
  if (notes_) notes_->pictures.push_back({image->texture, lineNumber_});
}

// Font, centred, red, green, blue (0-255), quad text, quad square, quad spacing, quad
// wrap, outline width.
void Reader::text(const char *value) {
  std::vector<std::string> list = fields(value, 10);
  HoElementText &t = element_->text;
  t.fontIndex = integerField(list, 0, 0);
  // Flag fields are reduced to 0 or 1, so any nonzero number counts as set.
  t.centred = integerField(list, 1, 0) != 0 ? 1 : 0;
  // Colours are given as 0 to 255 and stored divided by 255; a missing colour is white.
  t.red = realField(list, 2, 255.0f) / 255.0f;
  t.green = realField(list, 3, 255.0f) / 255.0f;
  t.blue = realField(list, 4, 255.0f) / 255.0f;
  t.quadText = integerField(list, 5, 0) != 0 ? 1 : 0;
  t.quadSquare = integerField(list, 6, 0) != 0 ? 1 : 0;
  t.quadValue = realField(list, 7, 0.0f);
  t.quadWrap = integerField(list, 8, 0) != 0 ? 1 : 0;
  t.outlineWidth = integerField(list, 9, 0);
}

void Reader::frames(char name, const char *value) {
  HoImage *image = element_->image;
  if (!image) return problem(std::string("tag ") + name + " before the element's I line");
  bool clamped = false;
  switch (name) {
    case 'd': {
      int32_t delay = secondsToSteps(parseReal(value));
      // The step count is clamped to the 16-bit field, so a very long delay saturates instead of
      // wrapping.
      image->delay = static_cast<int16_t>(delay < -32768 ? -32768 : delay > 32767 ? 32767 : delay);
      break;
    }
    case 'f':
      image->framesPerSecond = parseReal(value);
      break;
    case 'w':
      image->columns = frameCount(parseReal(value), &clamped);
      break;
    case 'h':
      image->rows = frameCount(parseReal(value), &clamped);
      break;
    case 's':
      image->startFrame = static_cast<uint8_t>(parseInteger(value));
      break;
    default:
      image->blendMode = static_cast<uint8_t>(parseInteger(value));
      break;
  }
  if (clamped) problem(std::string("frame count of tag ") + name + " outside 1 to 255");
}

// The header's slot takes the next key's value as its initial value; with two keys or
// more declared, the keys also make a track.
void Reader::trackHeader(HoValue *slot, float scale, const char *value) {
  // The previous track is closed here, so its keys stop at this header.
  closeTrack();
  pending_ = slot;
  pendingScale_ = scale;
  int32_t count = parseInteger(value);
  // For example, "X 1" only sets x's initial value from the next key. With "X 3", the first key
  // also sets the initial value, three keys form the track, and a fourth key is reported.
  if (count < 2) return;
  track_ = registry_.newTrack();
  track_->element = element_;
  track_->target = slot;
  trackRoom_ = count;
  target_->tracks.append(track_);
}

// "K [time] value": the time and the value are separated by the first space.
void Reader::key(const char *value) {
  const char *space = std::strchr(value, ' ');
  int32_t time = 0;
  const char *number = value;
  if (space) {
    // The time is read from the start of the value; a lone number is a value at time 0.
    time = parseInteger(value);
    number = space;
    while (*number == ' ') number++;
  }
  float keyValue = parseReal(number) * pendingScale_;
  // The element's animation length grows to its latest key time across all of its tracks.
  if (time > element_->animationLength) element_->animationLength = time;
  bool used = false;
  if (pending_) {
    pending_->setNumber(keyValue);
    pending_ = nullptr;
    used = true;
  }
  // A key can serve as both the initial value and the track's first key.
  if (track_ && static_cast<int32_t>(times_.size()) < trackRoom_) {
    times_.push_back(time);
    values_.push_back(keyValue);
    used = true;
  }
  if (!used) problem(track_ ? "key beyond the count its track header declared" : "key without a track header");
}

void Reader::polygons(const char *value) {
  int32_t count = parseInteger(value);
  if (count > kMaxPolygons) problem("polygon count above 100 cut to 100");
  // A negative count gives no polygons, and a second q line throws away the drafts of the first.
  declaredPolygons_ = count < 0 ? 0 : count > kMaxPolygons ? kMaxPolygons : count;
  polygons_.assign(static_cast<size_t>(declaredPolygons_), PolygonDraft{});
  polygonIndex_ = 0;
  pointIndex_ = 0;
}

void Reader::polygon(const char *value) {
  if (polygonIndex_ >= declaredPolygons_) return problem("polygon beyond the count of the q line");
  int32_t count = parseInteger(value);
  if (count > kMaxPolygonPoints) problem("point count above 100 cut to 100");
  // Q lines fill the declared drafts in order, and each one restarts the point index.
  PolygonDraft &draft = polygons_[static_cast<size_t>(polygonIndex_++)];
  draft.pointCount = count < 0 ? 0 : count > kMaxPolygonPoints ? kMaxPolygonPoints : count;
  draft.points.assign(static_cast<size_t>(draft.pointCount), HoPoint{});
  pointIndex_ = 0;
}

// u gives x of the current point; v gives its y, stored negated, and moves to the next.
void Reader::point(char name, const char *value) {
  // A u line without a following v leaves the index where it was, so the next u overwrites the
  // same x.
  if (polygonIndex_ == 0) return problem(std::string("point line ") + name + " before any Q line");
  PolygonDraft &draft = polygons_[static_cast<size_t>(polygonIndex_ - 1)];
  if (pointIndex_ >= draft.pointCount) return problem("point beyond the count of its Q line");
  HoPoint &p = draft.points[static_cast<size_t>(pointIndex_)];
  if (name == 'u') {
    p.x = parseReal(value);
  } else {
    p.y = -parseReal(value);
    pointIndex_++;
  }
}

// Later c lines add to this group until another C line starts a new one.
void Reader::group(const char *value) { group_ = registry_.createGroup(target_, value); }

void Reader::member(const char *value) {
  if (!group_) return problem("c line before any C line");
  // Only elements from earlier O lines of the target scene are found, so a member must be defined
  // before its c line.
  HoElement *found = registry_.findElement(target_, value);
  if (!found) return problem(std::string("group member ") + value + " is no element defined before it");
  group_->members.append(found);
}

void Reader::closeTrack() {
  if (track_) {
    // A track whose keys were all rejected still gets empty arrays and a key count of 0.
    size_t count = times_.size();
    track_->keyCount = static_cast<int32_t>(count);
    track_->keyTimes = registry_.newArray<int32_t>(count);
    track_->keyValues = registry_.newArray<float>(count);
    for (size_t i = 0; i < count; i++) {
      track_->keyTimes[i] = times_[i];
      track_->keyValues[i] = values_[i];
    }
  }
  track_ = nullptr;
  trackRoom_ = 0;
  times_.clear();
  values_.clear();
}

// The element's tracks and polygons become pool records; its polygons keep the count of
// their q line, and each started one room for its closing point.
void Reader::closeElement() {
  closeTrack();
  // Dropping the slot keeps a header without a key from taking a value from the next element's
  // lines.
  pending_ = nullptr;
  // Applies only after a q line. A q count of 0 still sets the polygon count to 0 and asks for an
  // empty array.
  if (element_ && declaredPolygons_ >= 0) {
    element_->polygonCount = declaredPolygons_;
    element_->polygons = registry_.newArray<HoPolygon>(static_cast<size_t>(declaredPolygons_));
    for (int32_t i = 0; i < declaredPolygons_; i++) {
      const PolygonDraft &draft = polygons_[static_cast<size_t>(i)];
      // A draft that never had a Q line, or one with 0 points, is left as newArray made it.
      if (draft.pointCount <= 0) continue;
      HoPolygon &polygon = element_->polygons[i];
      polygon.pointCount = draft.pointCount;
      // The extra slot is where orderPolygon copies the first point to close the outline.
      polygon.points = registry_.newArray<HoPoint>(static_cast<size_t>(draft.pointCount) + 1);
      for (int32_t k = 0; k < draft.pointCount; k++) polygon.points[k] = draft.points[static_cast<size_t>(k)];
    }
  }
  declaredPolygons_ = -1;
  polygons_.clear();
  polygonIndex_ = pointIndex_ = 0;
}
