#!/usr/bin/env bash
# Remakes the About document's pictures in this folder with ImageMagick. Each is drawn at
# three or four times its size and shrunk with a box filter for clean edges.
#   league_nordic.png, league_danube.png, league_baltic.png, league_highland.png  125x125
#   league_alpine.png     300x105, the wide logo, fourth in the row
#   donate_button.png     151x64, palette PNG (colour type 3)
#   stats_site_logo.png   277x102
# The leagues, the payment service and the statistics site are invented. The results are
# committed; run this only after changing a drawing.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

png_opts=(-define png:exclude-chunks=date,time -strip)

# text FILE FONT SIZE COLOUR TEXT [extra options]: one line of text on a transparent ground.
text() {
  local file=$1 font=$2 size=$3 colour=$4 words=$5
  shift 5
  convert -background none -fill "$colour" -font "$font" -pointsize "$size" "$@" \
    label:"$words" +repage "$tmp/$file"
}

# --- Nordic Ice League: a round badge with the name on an arc and a snowflake behind.
text nil.png Liberation-Sans-Bold 150 white 'NIL'
convert -background none -fill '#8ECAE6' -font DejaVu-Sans-Condensed-Bold -pointsize 50 \
  label:'NORDIC ICE LEAGUE' -virtual-pixel transparent -distort Arc 140 +repage "$tmp/nil_arc.png"
text nil_est.png DejaVu-Sans-Condensed-Bold 38 '#8ECAE6' 'EST. 1987'
convert -size 500x500 xc:none \
  -draw "fill '#0B2545' circle 250,250 250,6" \
  -draw "fill none stroke '#8ECAE6' stroke-width 12 circle 250,250 250,24" \
  -draw "fill '#1B3F6E' circle 250,250 250,130" \
  -draw "stroke '#3D6F9E' stroke-width 12 stroke-linecap round
         line 250,150 250,350 line 163,200 337,300 line 163,300 337,200" \
  -gravity center "$tmp/nil.png" -geometry +0+0 -composite \
  -gravity north "$tmp/nil_arc.png" -geometry +0+40 -composite \
  -gravity south "$tmp/nil_est.png" -geometry +0+50 -composite \
  -filter box -resize 125x125 "${png_opts[@]}" PNG32:league_nordic.png

# --- Danube Hockey Union: a shield with crossed sticks over a river.
text dhu.png DejaVu-Sans-Condensed-Bold 130 white 'DHU' -stroke '#5A0A16' -strokewidth 4
text dhu_name.png DejaVu-Sans-Condensed-Bold 28 '#B22234' 'DANUBE HOCKEY UNION'
convert -size 500x500 xc:none \
  -draw "fill '#7A1020' path 'M 52,30 L 448,30 L 448,250 Q 448,410 250,488 Q 52,410 52,250 Z'" \
  -draw "fill '#C8283C' path 'M 68,46 L 432,46 L 432,250 Q 432,398 250,470 Q 68,398 68,250 Z'" \
  -draw "fill white path 'M 68,46 L 432,46 L 432,112 L 68,112 Z'" \
  -draw "fill '#2F6FB5' path 'M 80,338 Q 165,300 250,338 Q 335,376 420,338 L 408,374
         Q 335,410 250,374 Q 165,336 92,374 Z'" \
  -draw "stroke '#F4F4F4' stroke-width 16 stroke-linecap round
         line 140,160 330,418 line 360,160 170,418 line 330,418 376,410 line 170,418 124,410" \
  -gravity north "$tmp/dhu_name.png" -geometry +0+62 -composite \
  -gravity center "$tmp/dhu.png" -geometry +0+0 -composite \
  -filter box -resize 125x125 "${png_opts[@]}" PNG32:league_danube.png

# --- Baltic Puck League: a hexagon with a puck.
text bpl.png Liberation-Sans-Bold 120 '#F2C14E' 'BPL'
text bpl_name.png DejaVu-Sans-Condensed-Bold 28 white 'BALTIC PUCK LEAGUE'
convert -size 500x500 xc:none \
  -draw "fill '#0E4D4A' polygon 250,8 460,129 460,371 250,492 40,371 40,129" \
  -draw "fill none stroke '#F2C14E' stroke-width 10 polygon 250,32 440,141 440,359 250,468 60,359 60,141" \
  -draw "fill '#157A6E' polygon 250,52 422,151 422,349 250,448 78,349 78,151" \
  -draw "fill '#111111' ellipse 250,140 78,26 0,360 rectangle 172,112 328,140
         fill '#3A3A3A' ellipse 250,112 78,26 0,360" \
  -gravity center "$tmp/bpl.png" -geometry +0+18 -composite \
  -gravity south "$tmp/bpl_name.png" -geometry +0+136 -composite \
  -filter box -resize 125x125 "${png_opts[@]}" PNG32:league_baltic.png

# --- Alpine Pro Hockey Series: the wide logo, an emblem and a word mark.
text aph.png Liberation-Sans-Bold 150 '#14213D' 'ALPINE'
text aph_sub.png DejaVu-Sans-Condensed-Bold 50 '#C1121F' 'PRO HOCKEY SERIES'
convert -size 900x315 xc:none \
  -draw "fill '#14213D' roundrectangle 10,10 300,305 36,36" \
  -draw "fill '#C1121F' circle 214,92 214,60" \
  -draw "fill white polygon 30,250 118,104 160,170 196,122 282,250" \
  -draw "fill '#14213D' polygon 96,140 118,104 140,140 128,150 118,138 106,150" \
  -draw "fill '#9FC5E8' rectangle 30,250 282,262" \
  -draw "fill white rectangle 30,262 282,286" \
  -gravity northwest "$tmp/aph.png" -geometry +326+26 -composite \
  -draw "fill '#C1121F' rectangle 330,196 880,204" \
  "$tmp/aph_sub.png" -geometry +332+220 -composite \
  -filter box -resize 300x105 "${png_opts[@]}" PNG32:league_alpine.png

# --- Highland Junior Hockey League: an orange roundel with a star.
text hj.png Liberation-Sans-Bold 112 white 'HJHL' -stroke '#1A1A1A' -strokewidth 3
text hj_top.png DejaVu-Sans-Condensed-Bold 30 '#1A1A1A' 'HIGHLAND JUNIOR'
text hj_bottom.png DejaVu-Sans-Condensed-Bold 30 '#1A1A1A' 'HOCKEY LEAGUE'
convert -size 500x500 xc:none \
  -draw "fill '#1A1A1A' circle 250,250 250,6" \
  -draw "fill '#F28C28' circle 250,250 250,22" \
  -draw "fill '#FFF3E0' circle 250,250 250,112" \
  -draw "fill '#F28C28' rectangle 40,196 460,304" \
  -draw "fill '#1A1A1A' polygon 250,40 262,74 298,74 269,95 280,129 250,108 220,129 231,95 202,74 238,74" \
  -gravity center "$tmp/hj.png" -geometry +0+0 -composite \
  -gravity north "$tmp/hj_top.png" -geometry +0+140 -composite \
  -gravity south "$tmp/hj_bottom.png" -geometry +0+140 -composite \
  -filter box -resize 125x125 "${png_opts[@]}" PNG32:league_highland.png

# --- The payment button: a green pill with a heart and a row of card marks. Palette PNG.
text donate.png Liberation-Sans-Bold 62 white 'Donate'
convert -size 604x256 xc:white \
  -draw "fill '#0F5C3A' roundrectangle 26,6 578,150 72,72" \
  -tile-offset +0+10 -tile gradient:'#4CC886-#178A55' -draw "roundrectangle 32,12 572,144 66,66" +tile \
  -draw "fill white fill-opacity 0.28 stroke none roundrectangle 92,20 512,44 12,12" \
  -draw "fill white path 'M 160,66 C 160,50 136,46 130,62 C 124,46 100,50 100,66
         C 100,84 122,96 130,108 C 138,96 160,84 160,66 Z'" \
  -gravity center \( "$tmp/donate.png" -background '#0B3D27' -shadow 70x2+0+0 \) -geometry +30-48 -composite \
  "$tmp/donate.png" -geometry +28-50 -composite -gravity northwest \
  -draw "fill '#1F4E9E' roundrectangle 160,178 228,228 8,8 fill '#F2C14E' rectangle 166,192 222,201" \
  -draw "fill '#D62828' roundrectangle 238,178 306,228 8,8 fill white rectangle 244,192 300,201" \
  -draw "fill '#E9A23B' roundrectangle 316,178 384,228 8,8 fill '#FFF3D6' rectangle 322,192 378,201" \
  -draw "fill '#4A4E69' roundrectangle 394,178 462,228 8,8 fill '#C9CBD9' rectangle 400,192 456,201" \
  -filter box -resize 151x64! -depth 8 "$tmp/donate_rgb.png"
convert "$tmp/donate_rgb.png" "${png_opts[@]}" PNG8:donate_button.png

# --- The statistics site: a puck under a bar chart, and the word mark.
text pl1.png Liberation-Sans-Bold 98 '#111111' 'Puck'
text pl2.png Liberation-Sans-Bold 98 '#D62828' 'Ledger'
text pl3.png DejaVu-Sans-Condensed-Bold 31 '#5C6370' 'ONLINE HOCKEY STATISTICS' -kerning 3
convert -size 831x306 xc:none \
  -draw "fill '#D62828' rectangle 52,150 90,206 fill '#111111' rectangle 104,110 142,206
         fill '#D62828' rectangle 156,62 194,206" \
  -draw "fill '#1E1E1E' ellipse 124,232 104,34 0,360 rectangle 20,208 228,232
         fill '#444444' ellipse 124,208 104,34 0,360" \
  -draw "fill none stroke '#777777' stroke-width 4 ellipse 124,208 86,25 200,340" \
  -gravity northwest "$tmp/pl1.png" -geometry +262+62 -composite "$tmp/pl2.png" -geometry +492+62 -composite \
  -draw "fill '#111111' rectangle 266,184 806,190" \
  "$tmp/pl3.png" -geometry +266+204 -composite \
  -filter box -resize 277x102! "${png_opts[@]}" PNG32:stats_site_logo.png
