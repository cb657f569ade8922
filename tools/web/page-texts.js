// The page's own texts (loading, the storage and graphics notices) in the game's language. PAGE_TEXTS, every
// language's texts by the game's language code, is written above this by page_texts.py from the game's
// string files when the site is built.

// The game's language for the browser's, worked out as the game works out its own from the locale the
// browser gives it (the first preferred language): a two-letter name the game has is its code, Japanese is
// "jp", Norwegian Bokmål "no", Chinese is traditional for Taiwan, Hong Kong and Macau and simplified
// otherwise; every other language is English.
function gameLanguageOf(preferred) {
  const cultureCodes = ['fr', 'es', 'de', 'it', 'pt', 'nl', 'pl', 'hu', 'sv', 'no', 'ru', 'jp', 'ko', 'ar', 'he',
    'hi', 'id', 'th', 'tr', 'vi'];
  const name = preferred.split(/[.@]/)[0];
  const iso = name.split(/[-_]/)[0];
  const region = name.slice(iso.length + 1);
  if (cultureCodes.includes(iso)) return iso;
  if (iso === 'ja') return 'jp';
  if (iso === 'nb') return 'no';
  if (iso === 'zh') return ['TW', 'HK', 'MO'].includes(region) ? 'zh/trad' : 'zh/simp';
  return 'en';
}

const pageLanguage = gameLanguageOf((navigator.languages && navigator.languages[0]) || '');

// The text of `key` in the game's language, English when that language lacks it.
function pageText(key) {
  const texts = PAGE_TEXTS[pageLanguage] || {};
  return texts[key] || PAGE_TEXTS.en[key] || key;
}

// The page's elements that name a text in data-text show it, written the way the language runs.
// The page's lang names the script too, so that Chinese, Japanese and Korean text each take their own letter forms.
function showPageTexts() {
  const htmlLanguages = { jp: 'ja', no: 'nb', 'zh/simp': 'zh-Hans', 'zh/trad': 'zh-Hant' };
  document.documentElement.lang = htmlLanguages[pageLanguage] || pageLanguage;
  document.documentElement.dir = ['ar', 'he'].includes(pageLanguage) ? 'rtl' : 'ltr';
  for (const element of document.querySelectorAll('[data-text]')) element.textContent = pageText(element.dataset.text);
}
showPageTexts();
