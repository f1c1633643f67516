#!/usr/bin/env bash
# Remakes the main window's artwork in this folder with ImageMagick:
#   hockey_player.png  400x400 RGBA, the application icon's picture
#   hockey_player.jpg  the same picture as a progressive JPEG (the picture in the window)
#   hockey_player_48.png, _32.png, _16.png  the icon's small sizes of the same drawing
#   folder_tree.bmp    32x16, 16 colours: the browse button's two glyph images
#   glyph_ok.png       16x16 RGBA: the OK button's check mark
#   glyph_close.png    16x16 RGBA: the Close button's door with an arrow
# The results are committed; run this only after changing a drawing.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# PNG chunks that carry the time of writing would make every run differ.
png_opts=(-define png:exclude-chunks=date,time -strip)

# --- The hockey player: a bold pictogram drawn as thick round-capped strokes, so that it
# still reads when the icon is shrunk to 16 pixels.
player_mvg=$(cat <<'EOF'
fill '#E3E3E3' rectangle 0,0 400,400
push graphic-context
translate 20,22 scale 0.9,0.9
stroke '#B4B4B4' stroke-width 7 line 0,350 400,350
stroke black fill none stroke-linecap round stroke-linejoin round
stroke-width 42 polyline 158,214 112,262 56,292
stroke-width 44 polyline 158,214 228,244 214,318
stroke-width 62 line 166,204 220,134
stroke-width 16 polyline 222,148 320,330 370,334
stroke-width 32 polyline 206,136 200,174 230,170
stroke-width 32 polyline 232,132 276,176 270,222
stroke-width 14 line 184,334 248,334
stroke-width 14 line 24,292 76,314
stroke none fill black
circle 250,82 250,47
polygon 258,57 304,71 300,89 258,87
ellipse 386,339 14,8 0,360
pop graphic-context
EOF
)
convert -size 400x400 xc:none -draw "$player_mvg" "${png_opts[@]}" PNG32:hockey_player.png
convert hockey_player.png -background '#E3E3E3' -flatten -strip \
  -type TrueColor -interlace JPEG -quality 92 -sampling-factor 1x1 hockey_player.jpg

# The icon's small sizes, drawn from the same drawing rather than left to the system's
# downscale of the large picture: rendered at eight times the size and shrunk with a box
# filter. At 16 pixels the ice line goes and the stick and the skates grow, so that a
# stick of under a pixel does not fade into the background.
for size in 48 32 16; do
  big=$((size * 8))
  mvg=$player_mvg
  if [[ $size == 16 ]]; then
    mvg=$(sed "/stroke '#B4B4B4'/d" <<<"$player_mvg" |
      sed 's/stroke-width 16 /stroke-width 30 /; s/stroke-width 14 /stroke-width 22 /g')
  fi
  convert -size ${big}x${big} xc:none -draw "scale $(bc -l <<<"$big / 400"),$(bc -l <<<"$big / 400") $mvg" \
    -filter box -resize ${size}x${size} "${png_opts[@]}" PNG32:hockey_player_$size.png
done

# --- Stock glyphs: drawn at 4x and shrunk with a box filter, which gives clean
# anti-aliased edges at 16 pixels.
convert -size 64x64 xc:none -draw "fill none stroke-linecap round stroke-linejoin round
  stroke '#17641A' stroke-width 17 polyline 11,34 25,48 53,15
  stroke '#34C13A' stroke-width 9 polyline 11,34 25,48 53,15
  stroke '#8BE88E' stroke-width 3 line 13,34 24,45" \
  -filter box -resize 16x16 "${png_opts[@]}" PNG32:glyph_ok.png

# An open door: frame, dark doorway, the leaf swung towards the viewer on its left
# hinge, and a red arrow leaving through the doorway.
convert -size 64x64 xc:none -draw "stroke-linejoin round
  fill '#8A6A48' stroke '#3B2B1C' stroke-width 3 rectangle 6,4 42,61
  fill '#17110C' stroke none rectangle 11,9 38,61
  fill '#D29248' stroke '#5E3A12' stroke-width 3 polygon 11,9 24,3 24,63 11,60
  fill '#F0C07E' stroke none polygon 14,10 17,9 17,57 14,57
  fill '#3A2408' stroke none circle 21,34 21,37
  stroke '#6E0A0A' stroke-width 3 fill '#E8281E' polygon 27,27 44,27 44,17 61,33 44,49 44,39 27,39
  stroke none fill '#FF8A80' polygon 29,29 45,29 45,22 47,24 47,31 29,31" \
  -filter box -resize 16x16 "${png_opts[@]}" PNG32:glyph_close.png

# --- The browse button's glyph: pixel art. Left: three folders on a branching line.
# Right: the same drawing in greys for the disabled look. Magenta is the background;
# the bottom-left pixel names the transparent colour, as bitmap buttons expect.
cat > "$tmp/left.txt" <<'EOF'
.OOO............
OWWWOOOO........
OWYYYYYO........
OYYYYYDO........
OOOOOOOO........
...L.....OOO....
...L....OWWWOOOO
...LLLLLOWYYYYYO
...L....OYYYYYDO
...L....OOOOOOOO
...L............
...L.....OOO....
...L....OWWWOOOO
...LLLLLOWYYYYYO
........OYYYYYDO
........OOOOOOOO
EOF
sed 'y/OWYDL/gwsdg/' "$tmp/left.txt" > "$tmp/right.txt"
{
  echo '/* XPM */'
  echo 'static char *folder_tree[] = {'
  echo '"32 16 10 1",'
  echo '". c #FF00FF",'
  echo '"O c #8A5A0A",'
  echo '"W c #FFF4C0",'
  echo '"Y c #F6C530",'
  echo '"D c #D89A10",'
  echo '"L c #505050",'
  echo '"g c #808080",'
  echo '"w c #FFFFFF",'
  echo '"s c #C0C0C0",'
  echo '"d c #A8A8A8",'
  paste -d '' "$tmp/left.txt" "$tmp/right.txt" | sed 's/.*/"&",/'
  echo '};'
} > "$tmp/folder_tree.xpm"
# Ten colours: ImageMagick writes 4 bits a pixel with a 16-entry palette.
convert "$tmp/folder_tree.xpm" -type Palette BMP3:folder_tree.bmp
