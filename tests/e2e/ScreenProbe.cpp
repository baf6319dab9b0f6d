// Reads pixels of a screenshot for the end-to-end scripts, so one run answers a whole batch
// of questions about one picture instead of one image-tool call per pixel.
//
// Usage: screen_probe SHOT.ppm < commands
// SHOT is a binary PPM (P6, 8 bits per channel). Each line of standard input is a command;
// every command but `origin` prints exactly one line, in the order given:
//   origin X Y              later coordinates are offsets from screen point (X, Y)
//   pixel X Y               "R G B" of that pixel
//   count X Y W H R G B     how many pixels of the W x H box hold exactly colour (R, G, B)
//   glyphs X Y W H          the dark marks of the box, read left to right as "N H1 .. HN":
//                           N runs of columns that hold a dark pixel (one a glyph, for text
//                           whose glyphs do not touch), each with its number of holes
// A coordinate outside the picture or a line it cannot read prints "error ..." to standard
// error and ends the run with status 2.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Picture {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<unsigned char> Rgb;  // rows top to bottom, 3 bytes a pixel

  bool Contains(int32_t X, int32_t Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height; }
  const unsigned char* At(int32_t X, int32_t Y) const {
    return &Rgb[(static_cast<size_t>(Y) * Width + X) * 3];
  }
  // Text is drawn in black; a pixel of its anti-aliased rim counts while every channel is
  // below half, which keeps the digits' loops closed on a light box.
  bool Dark(int32_t X, int32_t Y) const {
    const unsigned char* P = At(X, Y);
    return P[0] < 128 && P[1] < 128 && P[2] < 128;
  }
};

// Skips blanks and '#' comments between the numbers of a PPM header.
bool ReadHeaderNumber(std::istream& In, int32_t& Value) {
  while (In) {
    const int Next = In.peek();
    if (Next == '#') {
      std::string Comment;
      std::getline(In, Comment);
    } else if (Next == ' ' || Next == '\t' || Next == '\n' || Next == '\r') {
      In.get();
    } else {
      break;
    }
  }
  return static_cast<bool>(In >> Value);
}

bool ReadPpm(const char* Path, Picture& Out) {
  std::ifstream In(Path, std::ios::binary);
  std::string Magic;
  int32_t MaxValue = 0;
  if (!(In >> Magic) || Magic != "P6") return false;
  if (!ReadHeaderNumber(In, Out.Width) || !ReadHeaderNumber(In, Out.Height) ||
      !ReadHeaderNumber(In, MaxValue) || MaxValue != 255 || Out.Width <= 0 || Out.Height <= 0) {
    return false;
  }
  In.get();  // the one whitespace byte that ends the header
  Out.Rgb.resize(static_cast<size_t>(Out.Width) * Out.Height * 3);
  In.read(reinterpret_cast<char*>(Out.Rgb.data()), static_cast<std::streamsize>(Out.Rgb.size()));
  return In.gcount() == static_cast<std::streamsize>(Out.Rgb.size());
}

bool ColumnMarked(const Picture& Shot, int32_t X, int32_t Top, int32_t Height) {
  for (int32_t Y = Top; Y < Top + Height; ++Y) {
    if (Shot.Dark(X, Y)) return true;
  }
  return false;
}

// Counts the holes of the dark marks in columns [First, Last] of the box: the regions of
// light pixels that do not reach the box's edge. Light pixels join only side by side, so an
// outline whose dark pixels touch only at corners still closes its hole. Holes tell digits
// apart whatever their anti-aliasing: 8 has two; 0, 6 and 9 one; 1, 2, 3, 5 and 7 none.
int32_t HoleCount(const Picture& Shot, int32_t First, int32_t Last, int32_t Top, int32_t Height) {
  const int32_t Width = Last - First + 1;
  std::vector<char> Seen(static_cast<size_t>(Width) * Height, 0);
  auto Index = [Width](int32_t X, int32_t Y) { return static_cast<size_t>(Y) * Width + X; };
  int32_t Holes = 0;
  for (int32_t StartY = 0; StartY < Height; ++StartY) {
    for (int32_t StartX = 0; StartX < Width; ++StartX) {
      if (Seen[Index(StartX, StartY)] || Shot.Dark(First + StartX, Top + StartY)) continue;
      bool ReachesEdge = false;
      std::vector<std::pair<int32_t, int32_t>> Pending{{StartX, StartY}};
      Seen[Index(StartX, StartY)] = 1;
      while (!Pending.empty()) {
        const auto [X, Y] = Pending.back();
        Pending.pop_back();
        if (X == 0 || Y == 0 || X == Width - 1 || Y == Height - 1) ReachesEdge = true;
        const std::pair<int32_t, int32_t> Neighbours[] = {
            {X - 1, Y}, {X + 1, Y}, {X, Y - 1}, {X, Y + 1}};
        for (const auto& [NX, NY] : Neighbours) {
          if (NX < 0 || NY < 0 || NX >= Width || NY >= Height) continue;
          if (Seen[Index(NX, NY)] || Shot.Dark(First + NX, Top + NY)) continue;
          Seen[Index(NX, NY)] = 1;
          Pending.emplace_back(NX, NY);
        }
      }
      if (!ReachesEdge) ++Holes;
    }
  }
  return Holes;
}

int Fail(const std::string& Line, const char* Reason) {
  std::cerr << "error: " << Reason << ": " << Line << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: screen_probe SHOT.ppm < commands\n";
    return 2;
  }
  Picture Shot;
  if (!ReadPpm(argv[1], Shot)) {
    std::cerr << "error: " << argv[1] << " is not a readable 8-bit binary PPM\n";
    return 2;
  }

  int32_t OriginX = 0;
  int32_t OriginY = 0;
  std::string Line;
  while (std::getline(std::cin, Line)) {
    std::istringstream Words(Line);
    std::string Command;
    if (!(Words >> Command)) continue;
    int32_t X = 0, Y = 0;
    if (!(Words >> X >> Y)) return Fail(Line, "missing coordinates");
    if (Command == "origin") {
      OriginX = X;
      OriginY = Y;
      continue;
    }
    X += OriginX;
    Y += OriginY;
    if (Command == "pixel") {
      if (!Shot.Contains(X, Y)) return Fail(Line, "outside the picture");
      const unsigned char* P = Shot.At(X, Y);
      std::cout << int{P[0]} << ' ' << int{P[1]} << ' ' << int{P[2]} << '\n';
      continue;
    }
    int32_t W = 0, H = 0;
    if (!(Words >> W >> H) || W <= 0 || H <= 0) return Fail(Line, "missing box size");
    if (!Shot.Contains(X, Y) || !Shot.Contains(X + W - 1, Y + H - 1)) {
      return Fail(Line, "box outside the picture");
    }
    if (Command == "count") {
      int32_t R = 0, G = 0, B = 0;
      if (!(Words >> R >> G >> B)) return Fail(Line, "missing colour");
      int32_t Count = 0;
      for (int32_t PY = Y; PY < Y + H; ++PY) {
        for (int32_t PX = X; PX < X + W; ++PX) {
          const unsigned char* P = Shot.At(PX, PY);
          if (P[0] == R && P[1] == G && P[2] == B) ++Count;
        }
      }
      std::cout << Count << '\n';
    } else if (Command == "glyphs") {
      std::vector<int32_t> Holes;
      int32_t RunStart = -1;
      for (int32_t PX = X; PX <= X + W; ++PX) {
        // The column just past the box closes a run that reaches the box's right edge.
        const bool Marked = PX < X + W && ColumnMarked(Shot, PX, Y, H);
        if (Marked && RunStart < 0) RunStart = PX;
        if (!Marked && RunStart >= 0) {
          Holes.push_back(HoleCount(Shot, RunStart, PX - 1, Y, H));
          RunStart = -1;
        }
      }
      std::cout << Holes.size();
      for (int32_t Count : Holes) std::cout << ' ' << Count;
      std::cout << '\n';
    } else {
      return Fail(Line, "unknown command");
    }
  }
  return 0;
}
