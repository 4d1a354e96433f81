#!/usr/bin/env bash
# Generates the bundled background music, data/qirel_resurs/sound/bm.ogg: a short
# loop of four chords (Am F C G) with a plucked arpeggio, 44100 Hz stereo.
# Every chord fades in from and out to silence on the same grid, so the jump from
# the end of the file back to its start sounds like any other chord change and the
# loop is seamless. Needs sox and oggenc (vorbis-tools).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/data/qirel_resurs/sound/bm.ogg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
chord_seconds=2.4  # 8 arpeggio steps of 0.3 s
step_seconds=0.3

# Chords as semitones from A4 (440 Hz): root, third, fifth.
chords=("-12 -9 -5" "-16 -12 -9" "-9 -5 -2" "-14 -10 -7")

synth() {  # synth OUT SECONDS TYPE SEMITONES [effects...]
  local out=$1 seconds=$2 type=$3 tone=$4
  shift 4
  # Left and right a few cents apart give the pad some width.
  sox -q -n -r $rate -c 2 -b 16 "$out" synth "$seconds" "$type" "%$tone" "$type" "%$tone.05" "$@"
}

index=0
for chord in "${chords[@]}"; do
  read -r n0 n1 n2 <<<"$chord"
  pad=()
  for n in $n0 $n1 $n2 $((n0 - 12)); do
    synth "$work/pad$index-$n.wav" $chord_seconds sine "$n" fade t 0.35 $chord_seconds 0.9 vol 0.5
    pad+=("$work/pad$index-$n.wav")
  done
  sox -q -m "${pad[@]}" "$work/pad$index.wav"

  arp=()
  step=0
  for n in $((n0 + 12)) $((n1 + 12)) $((n2 + 12)) $((n1 + 12)) $((n0 + 24)) $((n2 + 12)) \
           $((n1 + 12)) $((n0 + 12)); do
    synth "$work/arp$index-$step.wav" $step_seconds pluck "$n" fade 0 $step_seconds 0.12 vol 0.6
    arp+=("$work/arp$index-$step.wav")
    step=$((step + 1))
  done
  sox -q "${arp[@]}" "$work/arp$index.wav"
  # The arpeggio's last note dies out before the chord ends, like the pad.
  sox -q -m -v 1.0 "$work/pad$index.wav" -v 0.7 "$work/arp$index.wav" "$work/chord$index.wav"
  index=$((index + 1))
done

sox -q "$work"/chord{0,1,2,3}.wav "$work/loop.wav" gain -n -3
mkdir -p "$(dirname "$out")"
oggenc -Q -q 2 -o "$out" "$work/loop.wav"
echo "wrote $out ($(stat -c %s "$out") bytes, $(soxi -D "$out") s)"
