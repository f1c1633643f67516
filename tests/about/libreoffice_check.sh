#!/usr/bin/env bash
# The About document read by an independent RTF reader: LibreOffice turns it into a PDF
# that holds every picture at its pixel size, in order, and the first page as an image
# for a person to look at (PAGE_PNG).
#   libreoffice_check.sh ABOUT.rtf PAGE_PNG
set -uo pipefail
rtf=$1 page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$rtf" "$work/about.rtf"
HOME=$work timeout 300 soffice --headless --convert-to pdf --outdir "$work" "$work/about.rtf" >/dev/null 2>&1
[[ -s $work/about.pdf ]] || { echo "FAIL LibreOffice made no PDF"; exit 1; }
pdftoppm -r 60 -png -f 1 -l 1 "$work/about.pdf" "$work/page" && cp "$work"/page*.png "$page"
got=$(pdfimages -list "$work/about.pdf" | awk 'NR > 2 { printf "%sx%s ", $4, $5 }')
# Each a white column wider than its picture (see tools/shared/png_image.h).
want="126x125 126x125 126x125 301x105 126x125 152x64 278x102 "
if [[ $got == "$want" ]]; then
  echo "ok   the seven pictures at their sizes: $got"
else
  echo "FAIL pictures in LibreOffice's PDF: '$got', expected '$want'"
  exit 1
fi
