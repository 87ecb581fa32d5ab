#!/usr/bin/perl
# Keeps the Latin words of a help page findable by the CHM's full-text search.
#
# chmcmd's indexer reads the page's bytes and takes a-z and 0-9 as word
# characters. Once a page is in Shift_JIS, many Japanese characters end in a
# byte that reads as a Latin letter (、 is 0x81 0x41, "A"; （ is 0x81 0x69,
# "i"), so "、LogFile" would be indexed as "alogfile". Such a character
# right before a Latin letter or digit is written as a numeric character
# reference instead: the page shows the same, the word stays whole.
#
# usage: HelpSearchWords.pl PAGE OUT
# Reads the UTF-8 page PAGE and writes it, still UTF-8, to OUT. Only the text
# of the body is touched: tags, the head and the title stay as they are.
use strict;
use warnings;
use Encode qw(encode);

die "usage: HelpSearchWords.pl PAGE OUT\n" unless @ARGV == 2;
my ($in, $out) = @ARGV;
open(my $source, '<:encoding(UTF-8)', $in) or die "$in: $!\n";
my $page = do { local $/; <$source> };
close $source;

sub glues {
  my $bytes = encode('cp932', shift);
  return length($bytes) == 2 && substr($bytes, 1, 1) =~ /[A-Za-z]/;
}

sub separate {
  my $text = shift;
  $text =~ s/([^\x00-\x7F])(?=[A-Za-z0-9])/glues($1) ? sprintf('&#%d;', ord $1) : $1/ge;
  return $text;
}

my $body = index(lc $page, '<body');
$body = 0 if $body < 0;
my $rest = substr($page, $body);
$rest =~ s/>([^<]+)/'>' . separate($1)/ge;
open(my $target, '>:encoding(UTF-8)', $out) or die "$out: $!\n";
print $target substr($page, 0, $body), $rest;
close $target or die "$out: $!\n";
