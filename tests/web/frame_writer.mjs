// Frames of draw commands written by hand for the painter's tests, in the byte layout the C++ side
// encodes (src/platform/common/command_buffer.h), from the objects decodeFrame gives back.
import { Kind } from '../../web/frame_decoder.js';

export function encodeFrame({ clear = [0, 0, 0, 1], commands }) {
  const out = [];
  const view = new DataView(new ArrayBuffer(4));
  const u32 = (v) => {
    view.setUint32(0, v, true);
    out.push(...new Uint8Array(view.buffer));
  };
  const i32 = (v) => {
    view.setInt32(0, v, true);
    out.push(...new Uint8Array(view.buffer));
  };
  const f32 = (v) => {
    view.setFloat32(0, v, true);
    out.push(...new Uint8Array(view.buffer));
  };
  const bool = (v) => out.push(v ? 1 : 0);
  const str = (s) => {
    const b = new TextEncoder().encode(s);
    u32(b.length);
    out.push(...b);
  };
  const point = (p) => (f32(p.x), f32(p.y));
  const box = (b) => (f32(b.x), f32(b.y), f32(b.w), f32(b.h));
  const corners = (c) => c.forEach(point);
  const color = (c) => c.forEach(f32);
  u32(0x31435754);
  u32(commands.length);
  color(clear);
  for (const c of commands) {
    out.push(c.kind);
    switch (c.kind) {
      case Kind.clip: bool(c.rect); if (c.rect) box(c.rect); break;
      case Kind.sprite: str(c.file); corners(c.corners); color(c.color); break;
      case Kind.image: bool(c.hasSprite); str(c.file ?? ''); point(c.spriteSize ?? { x: 1, y: 1 }); box(c.area);
        f32(c.fill ?? 1); f32(c.slicedBorder ?? 0); color(c.color); break;
      case Kind.turnedImage: bool(c.hasSprite); str(c.file ?? ''); corners(c.corners); point(c.size);
        f32(c.fill ?? 1); color(c.color); break;
      case Kind.text: break;
      case Kind.textRun: str(c.chars); bool(c.bold); i32(c.fontSize); point(c.at); point(c.scale ?? { x: 1, y: 1 });
        color(c.color); break;
      case Kind.icon: str(c.file); box(c.box); color(c.color); break;
      case Kind.particle: corners(c.corners); color(c.color); break;
      default: throw new Error(`no command of kind ${c.kind}`);
    }
  }
  return out;
}

// Bottom-left, bottom-right, top-right, top-left of an upright rect, as the commands list them.
export const rectCorners = (x, y, w, h) => [{ x, y: y + h }, { x: x + w, y: y + h }, { x: x + w, y }, { x, y }];
