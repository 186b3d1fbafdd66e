"""Rasterises SVG files with SDL_image, the loader the game uses, so previews show what
the game will show (nanosvg's reading of gradients, opacity and transforms).

    sdlraster.py IN.svg OUT.png [--size W H]
"""
import argparse
import ctypes
import ctypes.util
import sys


class _Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p),
                ("w", ctypes.c_int), ("h", ctypes.c_int)]


def _load(names):
    for name in names:
        try:
            return ctypes.CDLL(name)
        except OSError:
            continue
    found = ctypes.util.find_library(names[0].split(".so")[0][3:])
    if not found:
        raise OSError("cannot load " + names[0])
    return ctypes.CDLL(found)


class Rasteriser:
    def __init__(self):
        self.sdl = _load(["libSDL2-2.0.so.0", "libSDL2.so"])
        self.img = _load(["libSDL2_image-2.0.so.0", "libSDL2_image.so"])
        self.img.IMG_Load_RW.restype = ctypes.POINTER(_Surface)
        self.img.IMG_Load_RW.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.img.IMG_LoadSizedSVG_RW.restype = ctypes.POINTER(_Surface)
        self.img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.img.IMG_SavePNG.argtypes = [ctypes.POINTER(_Surface), ctypes.c_char_p]
        self.sdl.SDL_RWFromConstMem.restype = ctypes.c_void_p
        self.sdl.SDL_RWFromConstMem.argtypes = [ctypes.c_char_p, ctypes.c_int]
        self.sdl.SDL_FreeSurface.argtypes = [ctypes.POINTER(_Surface)]
        self.sdl.SDL_GetError.restype = ctypes.c_char_p

    def render(self, svg_bytes, out_png, size=None):
        """Returns (width, height) of the written PNG."""
        rw = self.sdl.SDL_RWFromConstMem(svg_bytes, len(svg_bytes))
        if size:
            surf = self.img.IMG_LoadSizedSVG_RW(rw, int(size[0]), int(size[1]))
        else:
            surf = self.img.IMG_Load_RW(rw, 0)
        if not surf:
            raise RuntimeError("SDL_image: " + self.sdl.SDL_GetError().decode())
        try:
            if self.img.IMG_SavePNG(surf, str(out_png).encode()) != 0:
                raise RuntimeError("IMG_SavePNG: " + self.sdl.SDL_GetError().decode())
            return surf.contents.w, surf.contents.h
        finally:
            self.sdl.SDL_FreeSurface(surf)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("svg")
    ap.add_argument("png")
    ap.add_argument("--size", nargs=2, type=int)
    args = ap.parse_args(argv)
    with open(args.svg, "rb") as f:
        data = f.read()
    print("%dx%d" % Rasteriser().render(data, args.png, args.size))
    return 0


if __name__ == "__main__":
    sys.exit(main())
